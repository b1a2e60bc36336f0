# make test: install what is missing, build the debug preset (ASan+UBSan), run every test.
# make tsan: build the tsan preset (ThreadSanitizer) and run the tests labelled threads.
# make play: install what is missing, build the release preset, start the game on the sample feed
#   (the ad network's banner does not fill, so the own banner stands in for it).
# make screenshots: build the release preset and write the pictures in docs/ from docs/shots/*.tinct.
# make bench: build the release preset and print the table of figures, each against its floor.
# make endurance: build the release preset; the built-in player plays 1000 levels, every level must
#   start with the same scene census and the memory after the last within 1 MB of after level 100.
# make endurance-asan: the same 1000 levels on the debug preset (ASan+UBSan), without the memory check.
# make fuzz: build the fuzz targets with clang's libFuzzer (ASan+UBSan) and run each for FUZZ_SECONDS.
# make format: rewrite every source file as .clang-format says (make test fails on one that is not).
# make clean: remove every build.

JOBS := $(shell nproc)

.PHONY: all test tsan play deps screenshots format fuzz bench endurance endurance-asan clean

all: test

deps:
	scripts/deps.sh

test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

# The tests of code with threads of its own (the ad network's events, downloads), under TSan.
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -L threads -j $(JOBS)

play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/app/tinct --demo-feed --ad-fill banner=0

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

bench: deps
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

FUZZ_SECONDS ?= 60
FUZZ_TARGETS := picture package scan color

fuzz:
	scripts/deps.sh fuzz
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTINCT_FUZZ=ON -DTINCT_SANITIZE="address;undefined"
	cmake --build build/fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t && cp fuzz/corpus/$$t/* build/fuzz/corpus/$$t/; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  build/fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# The folders of the tree's sources; tests/tree/CheckFormat.cmake checks the same ones.
FORMAT_DIRS := base engine platform ads shell core motion flow app tests bench tools fuzz

format: deps
	find $(FORMAT_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf build
