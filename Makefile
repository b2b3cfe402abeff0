# make run          : set up what the program needs, build the program alone, start it on the
#                     bundled samples
# make test         : set up, check the formatting, build the program and a sanitizer build
#                     with warnings as errors, run every test
# make build        : the program with its end-to-end tests and benchmarks (build/); make
#                     sanitize: the sanitizer build with every test (build-asan/)
# make format       : format the tree with clang-format; make format-check: fail on a file
#                     that differs
# make fuzz         : build the libFuzzer harnesses with clang, run each FUZZ_SECONDS seconds
# make bench        : the benchmarks; make measure: the program beside less, ls -l and wc -l
# What the program is built from, the Debian tools the outside programs in tools/outside are
# built on, and what only the tests, the benchmarks and the format check need.
PROGRAM_PACKAGES := cmake ninja-build g++ libncurses-dev pkg-config libgmime-3.0-dev libxml2-dev
OUTSIDE_PACKAGES := sharutils qprint w3m nano perl-base libc-bin
TEST_PACKAGES := libgtest-dev libbenchmark-dev libvterm-dev tmux ncurses-term \
                 clang-format
OUTSIDE  := $(CURDIR)/tools/outside
BUILD    := build
SANBUILD := build-asan
FUZZBUILD := build-fuzz
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
FUZZ_SECONDS ?= 20
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
# The files clang-format keeps (.clang-format); fixtures of other formats are no C++.
FORMATTED = $(shell git ls-files '*.h' '*.cpp' 2>/dev/null || find src tests bench -name '*.h' -o -name '*.cpp')

# Warnings are errors where make test builds; a plain build only shows them.
WERROR ?= OFF
test: WERROR := ON

# Each build directory is configured with all its options every time, so that none is left
# in its cache by a target that needed another (warnings as errors by make test above all).
CONFIGURE       = cmake -S . -G Ninja -DTOLVAR_WERROR=$(WERROR)
RUN_OPTIONS    := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVAR_TESTS=OFF -DTOLVAR_BENCH=OFF
# A build directory builds the tests it runs: build/ the end-to-end tests (and the benchmarks,
# which make test compiles there and make bench runs), build-asan/ every test.
BUILD_OPTIONS  := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVAR_TESTS=ON -DTOLVAR_TEST_LAYERS=e2e \
                  -DTOLVAR_BENCH=ON
SANBUILD_OPTIONS := -DCMAKE_BUILD_TYPE=Debug -DTOLVAR_SANITIZE=ON -DTOLVAR_TESTS=ON \
                    "-DTOLVAR_TEST_LAYERS=unit;screen;e2e" -DTOLVAR_BENCH=OFF

.PHONY: all setup setup-run build sanitize run test bench measure format format-check fuzz clean

all: build

setup:
	@tools/setup-packages $(PROGRAM_PACKAGES) $(OUTSIDE_PACKAGES) $(TEST_PACKAGES)

setup-run:
	@tools/setup-packages $(PROGRAM_PACKAGES) $(OUTSIDE_PACKAGES)

build: setup
	$(CONFIGURE) -B $(BUILD) $(BUILD_OPTIONS) > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

sanitize: setup
	$(CONFIGURE) -B $(SANBUILD) $(SANBUILD_OPTIONS) > /dev/null
	cmake --build $(SANBUILD) -j $(JOBS)

run: setup-run
	$(CONFIGURE) -B $(BUILD) $(RUN_OPTIONS) > /dev/null
	cmake --build $(BUILD) -j $(JOBS) --target tolvar
	cd samples && PATH="$(OUTSIDE):$$PATH" ../$(BUILD)/tolvar

test: format-check build sanitize
	cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L e2e

bench: build
	$(BUILD)/bench/tolvar_bench

# The program in tmux beside less, ls -l and wc -l (installs less and tmux when missing).
measure: build
	bench/measure.sh $(BUILD)/tolvar

format: setup
	@clang-format -i $(FORMATTED)

format-check: setup
	@clang-format --dry-run --Werror $(FORMATTED) && echo "Every file is formatted as .clang-format says."

$(FUZZBUILD)/build.ninja: CMakeLists.txt | setup
	@tools/setup-packages $(FUZZ_PACKAGES)
	CXX=clang++-14 cmake -S . -B $(FUZZBUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTOLVAR_FUZZ=ON -DTOLVAR_TESTS=OFF -DTOLVAR_BENCH=OFF

fuzz: setup $(FUZZBUILD)/build.ninja
	@tools/setup-packages $(FUZZ_PACKAGES)
	cmake --build $(FUZZBUILD) -j $(JOBS)
	fuzz/run-fuzzers $(FUZZBUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD)
