# The two commands of the README. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# A 320 x 240 window is tiny on a desktop: let sdl12-compat scale it, with
# crisp pixels, unless the player chose otherwise.
run: build
	cd $(BUILD) && SDL12COMPAT_WINDOW_SCALING=$${SDL12COMPAT_WINDOW_SCALING:-2} \
		SDL12COMPAT_SCALE_METHOD=$${SDL12COMPAT_SCALE_METHOD:-nearest} ./cargotte

test: build
	cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)

# Installs the built game under PREFIX (and DESTDIR, for staging).
PREFIX ?= /usr/local
.PHONY: install
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Retakes the README's screenshots (docs/screenshots/) from the running game,
# under a virtual X server of its own: no display or sound card needed.
.PHONY: screenshots
screenshots: build
	@tools/screenshots/take.sh $(BUILD)
