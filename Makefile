# make test: install what is missing, build the debug preset (ASan+UBSan), run every test.
# make play: install what is missing, build the release preset, start the game.
# make screenshots: build the release preset and write the pictures in docs/ from docs/shots/*.tinct.
# make format: rewrite every source file as .clang-format says (make test fails on one that is not).
# make clean: remove every build.

JOBS := $(shell nproc)

.PHONY: all test play deps screenshots format clean

all: test

deps:
	scripts/deps.sh

test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/app/tinct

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

# The folders of the tree's sources; tests/tree/CheckFormat.cmake checks the same ones.
FORMAT_DIRS := base engine platform ads shell core motion flow app tests bench tools

format: deps
	find $(FORMAT_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf build
