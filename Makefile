# The two commands of the project: `make run` and `make test`.
JOBS ?= $(shell nproc)
PORT ?= 8787
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: run test bench deps build-release build-test format clean

deps:
	@scripts/install-deps

build-release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELMARO_BUILD_TESTS=OFF -DKELMARO_BUILD_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# Builds, starts the server stand-in with its demo data when nothing listens on the port yet, and
# opens the application against it (under a virtual display when there is none).
run: build-release
	@scripts/run-app $(RELEASE_DIR) $(PORT)

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELMARO_SANITIZE=ON -DKELMARO_BUILD_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELMARO_BUILD_TESTS=OFF -DKELMARO_BUILD_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target kelmaro_goals kelmaro_bench
	build/bench/bin/kelmaro_goals

format:
	find src tests devserver bench tools \( -name '*.cpp' -o -name '*.h' \) | xargs clang-format -i

clean:
	rm -rf build
