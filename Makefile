# make test: install what is missing, build the debug preset (ASan+UBSan), run every test.
# make tsan: build the tsan preset (ThreadSanitizer; every source compiled on its own, without unity
#   batches or the tests' precompiled header, so a missing include shows) and run the tests labelled
#   threads: every test of the game's code (tests/CMakeLists.txt gives the label to each).
# make play: install what is missing, build the release preset, start the game on the sample feed
#   (the ad network's banner does not fill, so the own banner stands in for it).
# make screenshots: build the release preset and write the pictures in docs/ from docs/shots/*.tinct.
# make bench: build the release preset and print the table of figures, each against its floor.
# make endurance: build the release preset; the built-in player plays 1000 levels, every level must
#   start with the same scene census and the memory after the last within 1 MB of after level 100.
# make endurance-asan: the same 1000 levels on the debug preset (ASan+UBSan), without the memory check.
# make crash-trials: build the release preset and kill the game at random moments TRIALS times
#   (default 1000), checking the store after each kill.
# make fuzz SECONDS=600: build the fuzz targets with clang's libFuzzer (ASan+UBSan) and run each for
#   SECONDS (default 60; FUZZ_SECONDS is the older name); what a target finds is saved in build/fuzz.
# make fuzz-ci: the same targets, each with seed 1 and a fixed number of runs, so it passes or fails
#   the same way every time (.ci/run runs it after make test and make tsan).
# make web: install what the web build needs (scripts/deps.sh web), build its libraries once from
#   Debian's source packages into build/web-deps, and build the page into build/web/ (web preset).
# make web-serve: make web, then serve the page and the sample feed on 127.0.0.1 (PORT, default
#   8080) and print the address to open.
# make web-test: make web, then the page in Debian's Chromium, headless, at a phone's size, driven
#   through its DevTools protocol (every tests/web/*-test.mjs, on puppeteer-core from the npm registry).
# make web-bench: make web, then the page's figures, each against its floor in the same run: a dip's
#   frames against the native headless dip, the first frame against a bare SDL page, a first visit's
#   download against 5 MB, the memory after 100 levels against after 10; and the durability window.
# make package: build the package preset and make the Debian package build/package/tinct_*.deb
#   (CPack), then check it with lintian, which must find no error (packaging/lintian-overrides says
#   why each warning it keeps is kept).
# make fresh-install-check: make the package, then install, play and remove it in a fresh Debian 12
#   root made by debootstrap (scripts/fresh-install-check.sh; root only, a few minutes).
# make fresh-web-check: in a fresh Debian 12 root made by debootstrap, a clean copy of the tree's
#   HEAD: scripts/deps.sh web, make web and make web-test there, each step timed
#   (scripts/fresh-web-check.sh; root only, WEB_JOBS jobs).
# make format: rewrite every source file as .clang-format says (make test fails on one that is not).
# make clean: remove every build.

JOBS := $(shell nproc)
# Half of a test's time is spent waiting (on the ad network's thread, a download, the frame clock),
# so twice as many tests as cores keeps the cores busy.
TEST_JOBS := $(shell echo $$(( $(JOBS) * 2 )))

.PHONY: all test tsan play deps web web-serve web-test web-bench package fresh-install-check fresh-web-check screenshots format fuzz fuzz-ci fuzz-build bench crash-trials endurance endurance-asan clean

all: test

deps:
	scripts/deps.sh

test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(TEST_JOBS)

# Every test of the game's code, under TSan: any of them may run a thread (a scene's pictures, the
# ad network's events, downloads).
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -L threads -j $(TEST_JOBS)

# The web build's jobs: the libraries and the page, at most WEB_JOBS at a time.
WEB_JOBS ?= $(shell n=$(JOBS); [ $$n -gt 6 ] && n=6; echo $$n)

web:
	scripts/deps.sh web
	WEB_JOBS=$(WEB_JOBS) scripts/web-libs.sh
	cmake --preset web
	cmake --build --preset web -j $(WEB_JOBS)

PORT ?= 8080
web-serve: web
	node scripts/web-serve.mjs --port $(PORT)

# puppeteer-core as the lock file has it, pointed at Debian's /usr/bin/chromium: it never fetches a browser.
# Every tests/web/*-test.mjs runs, each in a browser of its own; make fails at the end, naming those
# that failed. The screens test compares the page with the native program of NATIVE_DIR (a release
# build unless told: .ci/run hands it the debug build it has already made).
NATIVE_DIR ?= build/release
web-test: web
	[ -f $(NATIVE_DIR)/CMakeCache.txt ] || cmake --preset release -B $(NATIVE_DIR)
	cmake --build $(NATIVE_DIR) -j $(JOBS) --target tinct
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	@failed=; for t in tests/web/*-test.mjs; do \
	  echo "web-test: $$t"; TINCT_NATIVE=$(NATIVE_DIR)/app/tinct node $$t || failed="$$failed $$t"; \
	done; \
	if [ -n "$$failed" ]; then echo "web-test: failed:$$failed"; exit 1; fi

# The page's figures against their floors, measured in one run (tests/web/web-bench.mjs): the native
# dip figure comes from the release build's bench/DipFrameFigure (Google Benchmark: deps.sh bench).
web-bench: web
	scripts/deps.sh bench
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target DipFrameFigure
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node tests/web/web-bench.mjs

play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/app/tinct --demo-feed --ad-fill banner=0

package:
	scripts/deps.sh package
	cmake --preset package
	cmake --build --preset package -j $(JOBS)
	rm -f build/package/tinct_*.deb
	cd build/package && cpack
	lintian --fail-on error --info build/package/tinct_*.deb

fresh-install-check: package
	scripts/deps.sh fresh-install
	scripts/fresh-install-check.sh build/package/tinct_*.deb

fresh-web-check:
	scripts/deps.sh fresh-install
	WEB_JOBS=$(WEB_JOBS) scripts/fresh-web-check.sh

# Each script runs on a fresh install with one seed, so its dips are right and its picture repeats.
RELEASE_DIR ?= build/release
SHOTS_SEED := 7

screenshots: deps
	cmake --preset release -B $(RELEASE_DIR)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target tinct
	@mkdir -p build/shots
	@for script in docs/shots/*.tinct; do \
	  name=$$(basename $$script .tinct); \
	  rm -rf build/shots/$$name; \
	  echo "screenshots: $$name"; \
	  $(RELEASE_DIR)/app/tinct --seed $(SHOTS_SEED) --data-dir build/shots/$$name --script $$script \
	    > build/shots/$$name.log 2>&1 || { cat build/shots/$$name.log; exit 1; }; \
	done

bench:
	scripts/deps.sh bench
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	scripts/bench.sh build/release

ENDURANCE_LEVELS ?= 1000

endurance: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tinct
	scripts/endurance.sh build/release $(ENDURANCE_LEVELS) memory

endurance-asan: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS) --target tinct
	scripts/endurance.sh build/debug $(ENDURANCE_LEVELS)

TRIALS ?= 1000

crash-trials: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tinct test_crash
	TRIALS=$(TRIALS) JOBS=$(JOBS) scripts/crash-trials.sh build/release

FUZZ_SECONDS ?= 60
SECONDS ?= $(FUZZ_SECONDS)
FUZZ_TARGETS := picture package scan color scene animation script
# fuzz-ci: TARGET:RUNS, each run an input mutated from the seeds; at most about twenty seconds a
# target (the readers of whole files are the slow ones).
FUZZ_CI_RUNS ?= picture:400000 package:400000 color:400000 scan:50000 scene:15000 animation:40000 script:15000
# Inputs a little larger than the largest seed (the game-play scene file).
FUZZ_FLAGS := -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=0

fuzz-build:
	scripts/deps.sh fuzz
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTINCT_FUZZ=ON -DTINCT_SANITIZE="address;undefined" -DBUILD_TESTING=OFF
	cmake --build build/fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))

# A target that fails does not keep the others from their turn; make fails at the end, naming it.
fuzz: fuzz-build
	@failed=; for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t build/fuzz/found/$$t && cp fuzz/corpus/$$t/* build/fuzz/corpus/$$t/; \
	  echo "fuzz: $$t for $(SECONDS) s"; \
	  build/fuzz/fuzz/fuzz_$$t -max_total_time=$(SECONDS) $(FUZZ_FLAGS) \
	    -artifact_prefix=build/fuzz/found/$$t/ build/fuzz/corpus/$$t fuzz/corpus/$$t || failed="$$failed $$t"; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: failed:$$failed (inputs in build/fuzz/found)"; exit 1; fi

# The same inputs every time: each run starts from the seeds alone, and neither the values the
# code compares (addresses among them) nor where the program lies in memory steer the mutations.
FUZZ_CI_FLAGS := -seed=1 -use_cmp=0 -use_memmem=0
FUZZ_CI_FIXED := $(shell setarch -R true 2>/dev/null && echo setarch -R)

fuzz-ci: fuzz-build
	@for entry in $(FUZZ_CI_RUNS); do \
	  t=$${entry%%:*}; runs=$${entry##*:}; \
	  rm -rf build/fuzz/ci/$$t && mkdir -p build/fuzz/ci/$$t build/fuzz/found/$$t; \
	  echo "fuzz-ci: $$t, $$runs runs"; \
	  $(FUZZ_CI_FIXED) build/fuzz/fuzz/fuzz_$$t $(FUZZ_CI_FLAGS) -runs=$$runs $(FUZZ_FLAGS) \
	    -artifact_prefix=build/fuzz/found/$$t/ build/fuzz/ci/$$t fuzz/corpus/$$t || exit 1; \
	done

# The folders of the tree's sources; tests/tree/CheckFormat.cmake checks the same ones.
FORMAT_DIRS := base engine platform ads shell core motion flow app tests bench tools fuzz

format: deps
	find $(FORMAT_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf build
