# make run   - install what is missing, build (Release) and start Tavorel
# make test  - the same set-up, then every test, then again under ASan/UBSan
SHELL := /bin/bash
BUILD ?= build/release
ASAN ?= build/asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test test-release test-asan test-fuzz soak bench package clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	@scripts/run-app $(BUILD)

test: test-release test-asan test-fuzz
	@echo "make test: all test suites passed"

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVOREL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(ASAN) -j$(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j$(JOBS)

test-fuzz: deps
	@if [ -x scripts/run-fuzz ]; then scripts/run-fuzz; fi

# The random user of the window for longer: make soak ACTIONS=100000 SEED=7
ACTIONS ?= 40000
SEED ?= 20261217
soak: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen TAVOREL_SOAK_ACTIONS=$(ACTIONS) TAVOREL_SOAK_SEED=$(SEED) \
		tests/gui/gui_random_driver_tests

bench: build
	$(BUILD)/bench/tavorel-bench

package: build
	cd $(BUILD) && cpack -G DEB
	@ls -l $(BUILD)/*.deb

clean:
	rm -rf build
