# The two commands of the README, plus the sanitizer run CI adds.
JOBS ?= $(shell nproc)

.PHONY: setup test test-asan demo bench clean

setup:
	bash scripts/setup

test: setup
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

test-asan: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	bash scripts/run-benchmarks build/release

demo: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	bash scripts/demo build/release

clean:
	rm -rf build
