# The two commands of the README: `make run` builds zmk and converts the
# bundled example, printing ZMK.LOG under the example layout's column ruler
# and field names (it leaves examples/ZMK.LOG, which git ignores); `make
# test` installs the Debian packages the tests need, builds everything and
# runs all tests. `make package` builds the Debian package for /usr and
# checks it with lintian.
MAKEFLAGS += --no-print-directory

BUILD_DIR ?= build
PACKAGE_DIR ?= build-deb
CMAKE ?= cmake
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# What each target needs on Debian 12, by package: the build (g++, cmake,
# make), GoogleTest, nlohmann-json and libcrypto (zmk-report), python3 for the
# benchmark inputs, jq for the documents' examples, hamradio-files for the
# country list, xmllint and rsvg-convert for the maps, man (man-db, groff)
# for the man pages' width, chromium and openjdk-17-jre-headless (the Nu
# HTML checker) for the browser checks, which npm installs the rest of,
# with nodejs and npm only where the commands node and npm are missing (a
# Node.js from elsewhere comes with its own npm, which Debian's conflicts
# with); the package wants file and dpkg-shlibdeps (dpkg-dev) for its
# dependencies and lintian to check it.
NODE_PACKAGES = $(if $(shell command -v node 2>/dev/null),,nodejs) \
  $(if $(shell command -v npm 2>/dev/null),,npm)
TEST_PACKAGES = g++ cmake make libgtest-dev nlohmann-json3-dev libssl-dev python3 jq hamradio-files \
  libxml2-utils librsvg2-bin man-db groff-base chromium openjdk-17-jre-headless $(NODE_PACKAGES)
PACKAGE_PACKAGES = g++ cmake make nlohmann-json3-dev libssl-dev file dpkg-dev lintian

.PHONY: all build run test package clean

all: build

build:
	@$(CMAKE) -S . -B $(BUILD_DIR) -DZMK_BUILD_TESTS=OFF >/dev/null
	@$(CMAKE) --build $(BUILD_DIR) --target zmk -j $(JOBS)

# The ruler and the names are the comment lines 3 to 5 of examples/ZMK.INI
# without their "! ", which puts them over the columns they name.
run: build
	@cd examples && ../$(BUILD_DIR)/zmk LOG.DAT; status=$$?; \
	  if [ -f ZMK.LOG ]; then echo "--- ZMK.LOG ---"; \
	    sed -n '3,5s/^! //p' ZMK.INI; cat ZMK.LOG; fi; exit $$status

test:
	@tools/debian-packages test $(TEST_PACKAGES)
	@$(CMAKE) -S . -B $(BUILD_DIR) -DZMK_BUILD_TESTS=ON >/dev/null
	@$(CMAKE) --build $(BUILD_DIR) -j $(JOBS)
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The package is built in a directory of its own, configured for /usr, so
# that its man pages name the paths it installs.
package:
	@tools/debian-packages package $(PACKAGE_PACKAGES)
	@$(CMAKE) -S . -B $(PACKAGE_DIR) -DCMAKE_INSTALL_PREFIX=/usr -DZMK_BUILD_TESTS=OFF >/dev/null
	@$(CMAKE) --build $(PACKAGE_DIR) -j $(JOBS)
	@rm -f $(PACKAGE_DIR)/zmk_*.deb
	@cd $(PACKAGE_DIR) && cpack -G DEB >/dev/null
	@status=0; lintian -I --pedantic --fail-on error,warning $(PACKAGE_DIR)/zmk_*.deb \
	  2>$(PACKAGE_DIR)/lintian.err || status=$$?; \
	  grep -v 'root privileges' $(PACKAGE_DIR)/lintian.err >&2; \
	  [ $$status -eq 0 ] && echo "lintian: clean"; exit $$status
	@echo "the package: $$(ls $(PACKAGE_DIR)/zmk_*.deb)"

clean:
	rm -rf $(BUILD_DIR) $(PACKAGE_DIR)
