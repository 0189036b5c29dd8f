# The two commands of the README: `make run` builds zmk and converts the
# bundled example, printing ZMK.LOG under the example layout's column ruler
# and field names (it leaves examples/ZMK.LOG, which git ignores); `make
# test` installs the Debian packages the tests need, builds everything and
# runs all tests.
MAKEFLAGS += --no-print-directory

BUILD_DIR ?= build
CMAKE ?= cmake
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# What make test needs on Debian 12, by package: the build (g++, cmake,
# make), GoogleTest and nlohmann-json (zmk-report), python3 for the
# benchmark inputs, jq for the documents' examples, hamradio-files for the
# country list, xmllint and rsvg-convert for the maps, man (man-db, groff)
# for the man pages' width.
TEST_PACKAGES = g++ cmake make libgtest-dev nlohmann-json3-dev python3 jq hamradio-files \
  libxml2-utils librsvg2-bin man-db groff-base

.PHONY: all build run test clean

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

clean:
	rm -rf $(BUILD_DIR)
