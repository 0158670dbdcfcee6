# The two commands a fresh Debian 12 machine needs: `make play` and `make test`.
# Both install missing Debian packages first (scripts/install-deps), then configure and build.
PRESET ?= dev
BUILD_DIR := build/$(PRESET)
ARGS ?=
# One compile job a core, at most 8, so builds side by side on a big machine leave each other room.
JOBS ?= $(shell n=$$(nproc); echo $$(( n < 8 ? n : 8 )))
# Given to every benchmark program, e.g. BENCH_ARGS=--benchmark_min_time=0.01 for a quick pass.
BENCH_ARGS ?=
# Where `make install` puts the game (DESTDIR, if set, goes before it, as for any package build).
PREFIX ?= /usr/local
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: play test build configure deps bench fuzz ci format format-check install install-check consent-files promo-files \
	desktop-icon clean

play: build
	$(BUILD_DIR)/app/vorn17 $(ARGS)

test: build
	ctest --preset $(PRESET)

bench:
	$(MAKE) build PRESET=bench
	set -e; for b in build/bench/bench/bench_*; do "$$b" $(BENCH_ARGS); done

# The fuzz targets (fuzz/), built by clang with the address and undefined-behaviour sanitizers, each run for
# FUZZ_SECONDS on a copy of its seed corpus, two at a time; a crash, a leak or a sanitizer report fails.
fuzz: deps
	@bash scripts/install-deps scripts/fuzz-deps.txt
	$(MAKE) build PRESET=fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/run-fuzzers

# Everything CI checks (.ci/run): the formatting, the suite in the debug, release and sanitizer builds with
# names that stay put, the install, then the fuzz targets.
ci: format-check
	$(MAKE) test PRESET=dev
	bash tests/check_test_names.sh build/dev
	$(MAKE) test PRESET=release
	$(MAKE) test PRESET=asan
	$(MAKE) install-check
	$(MAKE) fuzz

format: deps
	bash scripts/check-format --fix

format-check: deps
	bash scripts/check-format

# The maker's consent files in assets/vorn17/: the pictures drawn again and the privacy notice
# (scripts/consent_files/privacy_notice.txt) enciphered again under the sample pass phrase.
consent-files: build
	python3 scripts/consent_files/generate_consent_files.py --cipher $(BUILD_DIR)/tools/vorn17-cipher

# The maker's promotion files: the SDK files in assets/vorn17/ and the sample promo folder assets/promo/
# (scripts/promo_files/), enciphered under the sample pass phrase.
promo-files: build
	python3 scripts/promo_files/generate_promo_files.py --cipher $(BUILD_DIR)/tools/vorn17-cipher

# The release build into PREFIX: the game and tools in bin/, the packaged folder in share/vorn17/, the desktop
# entry in share/applications/ and the icon in share/icons/hicolor/ (PREFIX=~/.local for one user).
install:
	$(MAKE) build PRESET=release
	cmake --install build/release --prefix "$(PREFIX)"

install-check:
	$(MAKE) build PRESET=release
	bash scripts/install-check build/release

# The desktop icon in packaging/icons/, drawn again (scripts/desktop_icon/).
desktop-icon:
	python3 scripts/desktop_icon/generate_icon.py

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# Configured again when the presets changed since, so a build folder picks up a preset's new settings.
configure: deps
	@[ $(BUILD_DIR)/build.ninja -nt CMakePresets.json ] || cmake --preset $(PRESET)

deps:
	@bash scripts/install-deps

clean:
	rm -rf build
