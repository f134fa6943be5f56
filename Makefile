# Every target does its own set-up: packages (scripts/install-deps.sh), configure, build.
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
FUZZ := build/fuzz
# Seconds each fuzzer runs in `make fuzz`.
FUZZ_SECONDS ?= 300
CTEST_FLAGS := --no-tests=error --output-on-failure -j $(JOBS)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps build run test test-release test-asan bench fuzz clean install uninstall package icons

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

# intercept_tls_get_addr=0: the runtime of this compiler (GCC 12) takes a thread's dynamic TLS block
# that happens to start 16 bytes into a page for a glibc 2.19 block header and reads a size and an
# address from before it; the leak check's tracer then crashes at exit ("Tracer caught signal 11"),
# after the tests passed. Whether a block lands there depends on how many were made before it: it
# showed in the window tests with the software GL renderer's threads, one per processor, from 11
# processors on. Without the interceptor the check still scans every thread's stack and static TLS;
# it only no longer follows pointers kept in dynamically loaded libraries' thread-local variables.
ASAN_RUN_OPTIONS := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1

test-asan: deps $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && $(ASAN_RUN_OPTIONS) ctest $(CTEST_FLAGS)

# The whole suite, then the same tests once more under AddressSanitizer + UndefinedBehaviorSanitizer,
# then the browser build played in headless Chromium.
test: test-release test-asan web-test

bench: build
	@for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# The game under $(DESTDIR)$(PREFIX): bin/mealtide, share/mealtide/ and the desktop files.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)" --strip

# Removes exactly the files `make install` puts there, one by one, and the game's folders it leaves empty.
uninstall: build
	@bash scripts/uninstall.sh $(RELEASE) "$(DESTDIR)" "$(PREFIX)"

# A Debian package of the installed tree: build/release/mealtide_<version>_amd64.deb.
package: build
	cd $(RELEASE) && cpack -G DEB

# The game's icon at the desktop's sizes, drawn offscreen into packaging/icons/, and the browser
# build's icons into web/icons/.
icons: build
	SDL_VIDEODRIVER=offscreen $(RELEASE)/mealtide author icon --out packaging/icons/hicolor --web web/icons

# The shipped levels, regenerated from assets/levels/seeds.txt.
.PHONY: levels
levels: deps
	@bash scripts/make-levels.sh

# The README's pictures, drawn offscreen into docs/screenshots/: a portrait phone there, the other
# shapes in folders below it.
.PHONY: screenshots
screenshots: build
	SDL_VIDEODRIVER=offscreen $(RELEASE)/mealtide author screenshots --out docs/screenshots
	SDL_VIDEODRIVER=offscreen $(RELEASE)/mealtide author screenshots --out docs/screenshots/landscape --size 1280x720
	SDL_VIDEODRIVER=offscreen $(RELEASE)/mealtide author screenshots --out docs/screenshots/phone-on-its-side --size 844x390
	SDL_VIDEODRIVER=offscreen $(RELEASE)/mealtide author screenshots --out docs/screenshots/tablet --size 768x1024

# The libFuzzer programs (clang), each run FUZZ_SECONDS on a copy of fuzz/corpus; an input that
# fails lands in fuzz/crashes/, which `make test` replays from then on. An input may take minutes:
# the bot thinks over sixteen settled states a frame, and under coverage and AddressSanitizer six
# seconds of play on a full board took 40 s quiet and 141 s with the machine busy.
$(FUZZ)/CMakeCache.txt: | deps
	@bash scripts/install-deps.sh --fuzz
	CXX=clang++-14 cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEALTIDE_FUZZ=ON -DMEALTIDE_BENCH=OFF

fuzz: $(FUZZ)/CMakeCache.txt
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_LevelFile fuzz_LevelPlay
	@for entry in LevelFile LevelPlay; do \
	    mkdir -p $(FUZZ)/corpus/$$entry; \
	    echo "== fuzz_$$entry for $(FUZZ_SECONDS) s"; \
	    ASAN_OPTIONS=detect_leaks=1 $(FUZZ)/fuzz_$$entry -max_total_time=$(FUZZ_SECONDS) -timeout=300 -rss_limit_mb=4096 \
	        -max_len=16384 -print_final_stats=1 -artifact_prefix=fuzz/crashes/$$entry- \
	        $(FUZZ)/corpus/$$entry fuzz/corpus || exit 1; \
	done

# The browser build into build/web: index.html, mealtide.js, mealtide.wasm, mealtide.data. The
# toolchain and its libraries are built once into MEALTIDE_WEB_DEPS (scripts/web-deps.sh).
WEB := build/web
MEALTIDE_WEB_DEPS ?= $(HOME)/.cache/mealtide-web
export MEALTIDE_WEB_DEPS
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
export NODE_PATH := /usr/share/nodejs
.PHONY: web web-serve web-test web-hint-answers
web:
	@bash scripts/web-deps.sh
	@grep -qsx "MEALTIDE_WEB_PREFIX:PATH=$(MEALTIDE_WEB_DEPS)/prefix" $(WEB)/CMakeCache.txt || \
	    emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=MinSizeRel -DMEALTIDE_WEB_PREFIX=$(MEALTIDE_WEB_DEPS)/prefix
	cmake --build $(WEB) -j $(JOBS)

# Plays the browser build in headless Chromium (tests/web/browser-test.mjs).
web-test: web
	@bash scripts/web-deps.sh --browser
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node tests/web/browser-test.mjs $(WEB)

# The hint's slowest answer per shipped level in headless Chromium's engine, pinned to two cores
# (bench/hint_answers.cpp, web/hint-answers.mjs); HINT_LEVELS="30 39" measures only those, and
# HINT_ENGINE=--node measures in Node's engine instead.
HINT_LEVELS ?=
HINT_ENGINE ?=
web-hint-answers: web
	@bash scripts/web-deps.sh --browser
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	cmake --build $(WEB) -j $(JOBS) --target hint_answers
	taskset -c 0,1 node web/hint-answers.mjs $(WEB) $(HINT_ENGINE) $(HINT_LEVELS)

# Serves the browser build on $(WEB_HOST):$(WEB_PORT), precompressed (web/serve.mjs); WEB_HOST=0.0.0.0
# lets a phone on the same network in.
web-serve: web
	node web/serve.mjs $(WEB) $(WEB_HOST) $(WEB_PORT)

clean:
	rm -rf build
