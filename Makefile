# The two commands a fresh Debian 12 machine needs: `make play` and `make test`.
# Both install missing Debian packages first (scripts/install-deps), then configure and build.
PRESET ?= dev
BUILD_DIR := build/$(PRESET)
ARGS ?=

.PHONY: play test build configure deps bench clean

play: build
	$(BUILD_DIR)/app/vorn17 $(ARGS)

test: build
	ctest --preset $(PRESET)

bench:
	$(MAKE) build PRESET=release
	for b in build/release/bench/bench_*; do "$$b"; done

build: configure
	cmake --build --preset $(PRESET)

configure: deps
	@test -f $(BUILD_DIR)/build.ninja || cmake --preset $(PRESET)

deps:
	@bash scripts/install-deps

clean:
	rm -rf build
