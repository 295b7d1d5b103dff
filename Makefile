# Thin wrappers: every target does the set-up it needs first.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

WEB_BUILD ?= build-web

.PHONY: setup configure build run test bench bench-web fuzz clean install web run-web test-web

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-game $(BUILD) $(ARGS)

# The desktop suite, then the browser build and its suites under node.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@$(MAKE) --no-print-directory test-web

# The browser build (its set-up included): the page lands in $(WEB_BUILD)/site.
web:
	@WEB_JOBS=$(JOBS) bash scripts/build-web $(WEB_BUILD)

# Serves the page and the game's API from one local server on loopback.
run-web: web build
	@bash scripts/run-web $(WEB_BUILD) $(BUILD)

# The browser's suites under node and the game in headless Chromium on a
# phone profile against the real server (which the desktop build provides).
test-web: web build
	@bash scripts/setup-web-tests
	@cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@bash bench/run $(BUILD)

# The web game's download, start and frame times in headless Chromium (needs $(WEB_BUILD)/site).
bench-web: build web
	@bash scripts/setup-web-tests
	@bash bench/scripts/web-speed.sh $(BUILD)

fuzz: setup
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	  -DWORDVEIL_FUZZ=ON -DWORDVEIL_TESTS=OFF -DWORDVEIL_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

# Registers the game as the handler of wordveil:// links for this user.
install: build
	@bash scripts/install-desktop-entry $(BUILD)

clean:
	rm -rf $(BUILD) build-fuzz $(WEB_BUILD)
