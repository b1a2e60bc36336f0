# make test: install what is missing, build the debug preset (ASan+UBSan), run every test.
# make play: install what is missing, build the release preset, start the game.
# make clean: remove every build.

JOBS := $(shell nproc)

.PHONY: all test play deps clean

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

clean:
	rm -rf build
