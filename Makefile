# The two commands of the README: `make run` builds zmk and converts the
# bundled example, printing ZMK.LOG under the example layout's column ruler
# and field names (it leaves examples/ZMK.LOG, which git ignores); `make
# test` builds everything and runs all tests.
MAKEFLAGS += --no-print-directory

BUILD_DIR ?= build
CMAKE ?= cmake
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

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
	@echo '#include <gtest/gtest.h>' | $(CXX) -x c++ -fsyntax-only - 2>/dev/null || \
	  { echo "make test needs GoogleTest: install the Debian package libgtest-dev (apt-get install libgtest-dev)"; exit 1; }
	@echo '#include <nlohmann/json.hpp>' | $(CXX) -x c++ -std=c++17 -fsyntax-only - 2>/dev/null || \
	  { echo "make test needs nlohmann-json, with which the tests read JSON: install the Debian package nlohmann-json3-dev (apt-get install nlohmann-json3-dev)"; exit 1; }
	@command -v python3 >/dev/null 2>&1 || \
	  { echo "make test needs python3 for the benchmark inputs: install the Debian package python3 (apt-get install python3)"; exit 1; }
	@$(CMAKE) -S . -B $(BUILD_DIR) -DZMK_BUILD_TESTS=ON >/dev/null
	@$(CMAKE) --build $(BUILD_DIR) -j $(JOBS)
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
