# The two commands of the README, plus the sanitizer run CI adds.
JOBS ?= $(shell nproc)

.PHONY: setup test test-asan demo bench fuzz clean

# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60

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

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash scripts/fuzz build/fuzz $(FUZZ_SECONDS)

demo: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	bash scripts/demo build/release

clean:
	rm -rf build
