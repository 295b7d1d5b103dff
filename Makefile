# Thin wrappers: every target does the set-up it needs first.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build run test bench bench-web fuzz clean install

setup:
	@bash scripts/setup
	@bash scripts/setup-web-tests

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-game $(BUILD) $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@bash bench/run $(BUILD)

# The web game's download, start and frame times in headless Chromium (needs build-web/site).
bench-web: build
	@bash bench/scripts/web-speed.sh $(BUILD)

fuzz: setup
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	  -DWORDVEIL_FUZZ=ON -DWORDVEIL_TESTS=OFF -DWORDVEIL_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

# Registers the game as the handler of wordveil:// links for this user.
install: build
	@bash scripts/install-desktop-entry $(BUILD)

clean:
	rm -rf $(BUILD) build-fuzz
