# Every target does its own set-up: packages (scripts/install-deps.sh), configure, build.
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
CTEST_FLAGS := --no-tests=error --output-on-failure -j $(JOBS)

.PHONY: all deps build run test test-release test-asan bench clean

all: build

deps:
	@bash scripts/install-deps.sh

$(RELEASE)/CMakeCache.txt: | deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DMEALTIDE_SANITIZE=ON -DMEALTIDE_BENCH=OFF

build: deps $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	$(RELEASE)/mealtide $(ARGS)

test-release: build
	cd $(RELEASE) && ctest $(CTEST_FLAGS)

test-asan: deps $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 ctest $(CTEST_FLAGS)

# The whole suite, then the same tests once more under AddressSanitizer + UndefinedBehaviorSanitizer.
test: test-release test-asan

bench: build
	@for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# The shipped levels, regenerated from assets/levels/seeds.txt.
.PHONY: levels
levels: deps
	@bash scripts/make-levels.sh

# The README's pictures, drawn offscreen into docs/screenshots/.
.PHONY: screenshots
screenshots: build
	SDL_VIDEODRIVER=offscreen $(RELEASE)/mealtide author screenshots --out docs/screenshots

clean:
	rm -rf build
