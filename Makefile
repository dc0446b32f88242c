# SPDX-License-Identifier: MIT
# The two commands of the README. Both install what is missing first: `make
# run` and `make install` what building and playing need, `make test` also
# what the suite needs.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps test-deps configure test-configure build test-build run test check clean

all: build

deps:
	@tools/setup/install-deps.sh

test-deps:
	@tools/setup/install-deps.sh --tests

# The build tree builds the suite whenever its libraries are installed;
# test-configure insists on it.
configure: deps
	@cmake --preset default -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

test-configure: test-deps
	@cmake --preset test -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test-build: test-configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game in the build tree, started by the installed launcher's script
# (dist/cargotte.in, configured as cargotte-run to play there): a 320 x 240
# window scaled twice with crisp pixels and drawn at the display's rate
# unless the player chose otherwise, and silence when no sound device opens.
run: build
	@exec sh "$(BUILD)/cargotte-run"

# The suite, then the same suite again under the sanitizers with the bounded
# fuzzing and soak runs (test-asan). The build tree gives every test its
# environment (cmake/TestEnvironment.cmake): ctest run by hand there is the
# same run.
test: test-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan

# The inner loop of development: only the unit tests (ctest's label unit),
# headless and quick. `make test` runs them all, with the sanitizers too.
check: test-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L '^unit$$'

clean:
	rm -rf $(BUILD)

# Installs the built game under PREFIX (and DESTDIR, for staging); uninstall
# removes what install put there (tools/make/install-tree.sh). Both reach the
# script through the environment, never as words of the recipe, so that a
# blank, ";", "*", a bracket or a newline in them stays part of the path. A
# relative PREFIX is taken from this folder.
PREFIX ?= /usr/local
.PHONY: install uninstall
install uninstall: export CARGOTTE_PREFIX = $(PREFIX)
install uninstall: export DESTDIR := $(DESTDIR)
install: build
	@tools/make/install-tree.sh install $(BUILD)

uninstall:
	@tools/make/install-tree.sh uninstall $(BUILD)

# Retakes the README's screenshots (docs/screenshots/) from the running game,
# under a virtual X server of its own: no display or sound card needed. The
# animated one is a whole short level (19) of the one-finger player's game,
# played again in the real window.
.PHONY: screenshots
screenshots: test-build
	@tests/screenshots/take.sh $(BUILD)
	@tests/screenshots/take-play.sh $(BUILD)

# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer: a clang
# tree of its own that also holds the libFuzzer targets. Any report fails the
# run; the suppressions list only leaks inside SDL and its drivers. The
# settings are the tree's own (cmake/Sanitizers.cmake): its tests get them
# from ctest, the long runs below from its sanitizers.sh.
ASAN_BUILD ?= build-asan
FUZZ_TIME ?= 600
SOAK_TICKS ?= 1000000
SOAK_SEED ?= 1

.PHONY: asan-configure asan-build test-asan fuzz soak bench
asan-configure: test-deps
	@cmake --preset asan -B $(ASAN_BUILD) >/dev/null

asan-build: asan-configure
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# The end-to-end tests last, on their own: they play in real windows.
test-asan: asan-build
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^E2eDisplay\.'
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -R '^E2eDisplay\.' --no-tests=ignore

# Longer fuzzing than the suite's: FUZZ_TIME seconds per target
# (tests/fuzz/targets).
fuzz: asan-build
	@tests/fuzz/fuzz-all.sh $(ASAN_BUILD) $(FUZZ_TIME)

# The long soak under the sanitizers: SOAK_TICKS ticks (at least a million).
soak: asan-build
	. $(ASAN_BUILD)/sanitizers.sh && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
		$(ASAN_BUILD)/tests/soak/cargotte-soak --ticks $(SOAK_TICKS) --seed $(SOAK_SEED) \
		--media $(ASAN_BUILD)/media --levels levels --workdir $(ASAN_BUILD)/tests/soak/long

# Benchmarks on the optimised build, the peak memory and the instruction
# counts (bench/bench.sh).
bench: test-build
	@bench/bench.sh $(BUILD)

# Only the whole-program runs of the suite (part of test and test-asan too):
# every test program with all its tests in one process, shuffled, so that a
# test that leans on another's leftovers shows up. SEED picks other orders.
.PHONY: test-whole
test-whole: test-build
	@tools/make/test-whole.sh $(BUILD) $(JOBS) $(SEED)

# What the hostile levels of the crate and effect bounds cost per tick and
# per draw pass, on the optimised build.
.PHONY: bench-hostile
bench-hostile: test-build
	cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./bench/cargotte-bench-hostile

# ARM builds beside the native one: ARCH=arm64 (aarch64) or armhf (32-bit
# ARMv7). The target's libraries are unpacked from Debian's packages into
# build-ARCH/sysroot, never installed into this machine, and everything the
# build or the suite runs goes through qemu's user-mode emulator.
ARCH ?= arm64
CROSS_BUILD ?= build-$(ARCH)
# What cannot run under emulation (the README says why): the installed-tree
# tests start the game through its launcher, which runs the program directly.
CROSS_UNEMULATED = ^Install
# The level sweeps, 20 seeds a level, are the suite's slowest part under
# qemu; CROSS_QUICK=1 (CI's arm64 stage) has the bot play one seed a level
# and leaves out the level table's check, a full sweep in one process, and
# the human players' sweeps (their promises are over 20 seeds: a casual
# player's struggles "on most seeds" cannot be judged on one). The play
# digests hold the architectures to the same game either way.
CROSS_QUICK ?=
CROSS_BOT_SEEDS = $(if $(CROSS_QUICK),1,20)
CROSS_SKIP = $(CROSS_UNEMULATED)$(if $(CROSS_QUICK),|^Levels\.tableIsCurrent$$|^Levels\.humans\.)

.PHONY: cross-deps cross-configure cross test-cross deb-cross
# The native tools first: cmake, Xvfb, xdotool and the rest of the suite's.
cross-deps: test-deps
	@tools/setup/cross/install-cross-tools.sh $(ARCH)
	@tools/setup/cross/sysroot.sh $(ARCH) $(CROSS_BUILD)

cross-configure: cross-deps
	@cmake --preset $(ARCH) -B $(CROSS_BUILD) -DCARGOTTE_SYSROOT=$(abspath $(CROSS_BUILD))/sysroot \
		-DCARGOTTE_BOT_SEEDS=$(CROSS_BOT_SEEDS) $(CMAKE_FLAGS) >/dev/null

cross: cross-configure
	@cmake --build $(CROSS_BUILD) -j $(JOBS)

test-cross: cross
	cd $(CROSS_BUILD) && ctest --output-on-failure -j $(JOBS) -E '$(CROSS_SKIP)'

# The README's Debian packages: the game's and its data's .deb (and the
# game's debug symbols as a .ddeb) in DEB_BUILD, built with the flags
# dpkg-buildflags gives (DEB_BUILD_OPTIONS and DEB_BUILD_MAINT_OPTIONS
# honoured). MAINTAINER="Name <address>" signs them.
DEB_BUILD ?= build-deb
.PHONY: deb
deb:
	@tools/setup/install-deps.sh --deb
	@cmake -S . -B $(DEB_BUILD) -DCARGOTTE_DEBIAN_LAYOUT=ON \
		$(if $(MAINTAINER),"-DCARGOTTE_MAINTAINER=$(MAINTAINER)") $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS)
	@cd $(DEB_BUILD) && rm -f ./*.deb ./*.ddeb && cpack
	@echo "deb: install with sudo apt-get install $(foreach p,cargotte cargotte-data,./$(DEB_BUILD)/$(p)_*.deb)"

# The .deb of an ARM build, from the native package's own CPack set-up,
# checked against the native package and run through lintian; the native
# build's cargotte-data serves it. Its builds and reports stay in
# build-deb-cross/. MAINTAINER="Name <address>" signs both packages.
MAINTAINER ?=
deb-cross: cross-deps
	@JOBS=$(JOBS) $(if $(MAINTAINER),CARGOTTE_MAINTAINER="$(MAINTAINER)") \
		tools/setup/cross/deb.sh $(ARCH) . build-deb-cross $(CROSS_BUILD)

# A source tarball of the committed tree (git archive of HEAD), named after
# the version in CMakeLists.txt: cargotte-VERSION.tar.gz in DIST_DIR, with its
# SHA-256 sum beside it in cargotte-VERSION.tar.gz.sha256. Entries are 0644 or
# 0755 whatever git's tar.umask, and carry the commit's time: one commit gives
# the same bytes every time. Work that is not committed is not in it, so say
# so.
DIST_DIR ?= .
VERSION = $(shell grep '^project' CMakeLists.txt | grep -o 'VERSION [0-9.]*' | cut -d ' ' -f 2)
.PHONY: dist
dist:
	@tools/make/dist.sh "$(DIST_DIR)" $(VERSION)

# The browser build (README, "The game in a browser"): build-web/site holds
# the static files a web host serves. Its libraries are built once from
# Debian's sources under build-web/libs and kept.
WEB_BUILD ?= build-web
WEB_PORT ?= 8321
.PHONY: web-deps web run-web web-dist test-web
web-deps:
	@tools/setup/install-deps.sh --web

web: build web-deps
	@JOBS=$(JOBS) web/tools/build-web.sh $(BUILD) $(WEB_BUILD)

run-web: web
	@echo "run-web: the game is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	@cd $(WEB_BUILD)/site && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The site as one zip, with the licence notices of the game and of the
# libraries built into it.
web-dist: web
	@web/tools/web-dist.sh $(WEB_BUILD) $(VERSION)

# Headless Chromium through puppeteer-core (npm, locked in web/tests): the
# desktop's tour of every screen first, then the same tour in the browser.
test-web: web test-build
	@web/tools/test-web.sh $(BUILD) $(WEB_BUILD)

# The browser build's figures (sizes, load times, frames per second, script
# time per frame) beside the desktop's draw pass on the busiest board.
.PHONY: bench-web
bench-web: web test-build
	@web/tools/bench-web.sh $(BUILD) $(WEB_BUILD)

# The Windows build (README, "Cargotte on Windows"): build-windows/ holds
# cargotte.exe, its data and licences, the installer and a portable zip. Its
# libraries are built once from Debian's sources under build-windows/libs
# and kept. test-windows runs the Windows test programs and the installer
# under Wine, in a private prefix in the build tree.
WINDOWS_BUILD ?= build-windows
.PHONY: windows-deps windows test-windows
windows-deps:
	@tools/setup/install-deps.sh --windows

windows: build windows-deps
	@JOBS=$(JOBS) windows/tools/build-windows.sh $(BUILD) $(WINDOWS_BUILD) $(VERSION)

test-windows: test-build windows-deps
	@JOBS=$(JOBS) windows/tools/test-windows.sh $(BUILD) $(WINDOWS_BUILD) $(VERSION)
