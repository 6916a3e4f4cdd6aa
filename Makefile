# make run   - install what building and running need, build the program (Release) and start it
# make test  - that, with the test and Windows tool chains, then every test, then again under ASan/UBSan
# make bench - every benchmark, then the speed ratios, one line each (bench/ratios)
SHELL := /bin/bash
BUILD ?= build/release
ASAN ?= build/asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Windows: Qt and the libraries built for Windows are kept between runs here.
WINDOWS_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/tavorel-windows
WINDOWS_CORE ?= build/windows-core
WINDOWS ?= build/windows
WINDOWS_TOOLCHAIN = -DCMAKE_TOOLCHAIN_FILE=cmake/windows/mingw-toolchain.cmake -DCMAKE_BUILD_TYPE=Release
VERSION = $(shell sed -n '/^project/s/.*VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
export TAVOREL_WINDOWS_PREFIX = $(WINDOWS_CACHE)

.PHONY: deps configure build run test test-release test-asan test-fuzz test-windows-core windows-deps windows test-windows soak bench package clean

# The package sets (scripts/install-deps) that the goals asked for need, all
# installed at once, before anything is built: building and running always;
# the tests' tools and the Windows tool chain only for the goals that use them.
DEPS_SETS := build
ifneq ($(filter test test-release test-asan test-fuzz,$(MAKECMDGOALS)),)
  DEPS_SETS += test
endif
ifneq ($(filter test test-windows-core windows-deps windows test-windows,$(MAKECMDGOALS)),)
  DEPS_SETS += windows
endif
ifneq ($(filter package,$(MAKECMDGOALS)),)
  DEPS_SETS += package
endif
ifneq ($(filter bench,$(MAKECMDGOALS)),)
  DEPS_SETS += bench
endif

deps:
	@scripts/install-deps $(DEPS_SETS)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Only the window program: the tests, the command-line tool and the
# benchmarks are built by make build and make test.
run: configure
	cmake --build $(BUILD) -j$(JOBS) --target tavorel
	@scripts/run-app $(BUILD)

test: test-release test-asan test-fuzz test-windows-core
	@echo "make test: all test suites passed"

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVOREL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(ASAN) -j$(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j$(JOBS)

test-fuzz: deps
	@if [ -x scripts/run-fuzz ]; then scripts/run-fuzz; fi

# Windows, cross-built with MinGW and tested under Wine. On every test run:
# the Qt-free part (calculation, files, workbooks, tavorel-cli), its tests,
# and tavorel-cli.exe against the Linux build's on every command.
windows-deps: deps
	@scripts/windows/build-deps $(WINDOWS_CACHE)

test-windows-core: build windows-deps
	@cmake -S . -B $(WINDOWS_CORE) -G Ninja $(WINDOWS_TOOLCHAIN) -DTAVOREL_WITH_QT=OFF >/dev/null
	cmake --build $(WINDOWS_CORE) -j$(JOBS)
	cd $(WINDOWS_CORE) && ctest --output-on-failure -j$(JOBS)
	scripts/windows/compare-cli $(BUILD)/cli/tavorel-cli $(WINDOWS_CORE)/bin/tavorel-cli.exe \
		tests/windows/buildings tests/cli/buildings

# The whole program for Windows: Qt for Windows once (about an hour on two
# cores, then kept in WINDOWS_CACHE), the programs, and in $(WINDOWS)/dist the
# installer and the portable zip.
windows: windows-deps
	scripts/windows/build-qt $(WINDOWS_CACHE)
	@cmake -S . -B $(WINDOWS) -G Ninja $(WINDOWS_TOOLCHAIN) >/dev/null
	cmake --build $(WINDOWS) -j$(JOBS)
	scripts/windows/stage $(WINDOWS) $(WINDOWS)/stage
	scripts/windows/package $(WINDOWS)/stage $(WINDOWS)/dist $(VERSION)

# Every Windows test under Wine: the whole suite (the windows on the
# offscreen platform), the self-test, tavorel-cli.exe against Linux, and the
# installer installed, run and uninstalled in a fresh Wine prefix.
test-windows: windows build
	cd $(WINDOWS) && ctest --output-on-failure -j$(JOBS)
	scripts/windows/compare-cli $(BUILD)/cli/tavorel-cli $(WINDOWS)/bin/tavorel-cli.exe \
		tests/windows/buildings tests/cli/buildings
	scripts/windows/test-installer $(WINDOWS)/dist/Tavorel-$(VERSION)-setup.exe $(WINDOWS)/stage

# The random user of the window for longer: make soak ACTIONS=100000 SEED=7
ACTIONS ?= 40000
SEED ?= 20261217
soak: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen TAVOREL_SOAK_ACTIONS=$(ACTIONS) TAVOREL_SOAK_SEED=$(SEED) \
		tests/gui/gui_random_driver_tests

# Every benchmark, then the ratios a change's note quotes, one line each.
bench: build
	$(BUILD)/bench/tavorel-bench
	bench/ratios $(BUILD)

package: build
	cd $(BUILD) && cpack -G DEB
	@ls -l $(BUILD)/*.deb

clean:
	rm -rf build
