# The two commands of the project: `make run` and `make test`; `make package` builds the Debian package.
JOBS ?= $(shell nproc)
PORT ?= 8787
RELEASE_DIR := build/release
TEST_DIR := build/test

FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60

.PHONY: run test package check-install bench fuzz deps build-release build-test format clean

deps:
	@scripts/install-deps

# KELMARO_URL_BASE (from the command line or the environment) sets the server the build signs in
# against, KELMARO_ALLOW_PLAIN_HTTP=ON allows it plain http to another host; once configured they
# stay in the build's cache.
build-release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELMARO_BUILD_TESTS=OFF -DKELMARO_BUILD_BENCH=OFF \
	  $(if $(KELMARO_URL_BASE),-DKELMARO_URL_BASE=$(KELMARO_URL_BASE)) \
	  $(if $(KELMARO_ALLOW_PLAIN_HTTP),-DKELMARO_ALLOW_PLAIN_HTTP=$(KELMARO_ALLOW_PLAIN_HTTP))
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# Builds, starts the server stand-in with its demo data when nothing listens on the port yet, and
# opens the application against it (under a virtual display when there is none).
run: build-release
	@scripts/run-app $(RELEASE_DIR) $(PORT)

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELMARO_SANITIZE=ON -DKELMARO_WERROR=ON -DKELMARO_BUILD_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package of the release build, in build/package/.
package: build-release
	cd $(RELEASE_DIR) && cpack -G DEB -B $(CURDIR)/build/package

# The install of the test build that `make test` made: its tree, its desktop files, its start.
check-install:
	@scripts/check-install $(TEST_DIR)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELMARO_BUILD_TESTS=OFF -DKELMARO_BUILD_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target kelmaro_goals kelmaro_screen_goals kelmaro_bench
	build/bench/bin/kelmaro_goals
	QT_QPA_PLATFORM=offscreen build/bench/bin/kelmaro_screen_goals

# libFuzzer targets of the server-answer readers, built with clang into build/fuzz, each run for
# FUZZ_SECONDS from the stand-in's real answers (written by kelmaro-fuzz-seeds of the test build).
fuzz: deps
	@command -v clang++ >/dev/null 2>&1 || { echo "make fuzz: clang++ is missing (apt-get install clang); the fuzz targets need clang and libFuzzer" >&2; exit 1; }
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELMARO_SANITIZE=ON -DKELMARO_WERROR=ON -DKELMARO_BUILD_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS) --target kelmaro-fuzz-seeds
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKELMARO_SANITIZE=ON -DKELMARO_FUZZ=ON -DKELMARO_BUILD_TESTS=OFF -DKELMARO_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target kelmaro_fuzz_targets
	@scripts/run-fuzz $(TEST_DIR)/bin/kelmaro-fuzz-seeds $(FUZZ_DIR) $(FUZZ_SECONDS)

format:
	find src tests devserver bench tools \( -name '*.cpp' -o -name '*.h' \) | xargs clang-format -i

clean:
	rm -rf build
