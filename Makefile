# すずらん起動カウンター: build, run and test. Every target installs the Debian packages it needs.
#   make run       counter mode (the greeting window), in the program folder
#   make settings  settings mode (the settings window)
#   make test      every test, as a normal build and with AddressSanitizer + UBSan
# run, settings and package build only the program and its modules; build and test
# build everything (tests, tools, benchmarks).
#   make demo-cd   a demonstration disc: a folder laid out like the game CD-ROM (DEMO_CD)

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= 2
CMAKE_ARGS ?=
DEMO_CD    ?= $(BUILD)/demo-cd

# Debian packages: toolchain, Qt 6, test tools, fonts, sound back-end, desktop validators, the
# window managers the end-to-end tests run the windows under, the distribution's build flags
# and package checker (dpkg-buildflags, dpkg-shlibdeps, lintian), a sound server with its
# command-line client for the test that reads the voices' sound stream as mixers see it, the
# autostart launchers desktops use (dex, pyxdg; openbox's script), and the desktops' own sound
# clients the desktop sounds test reads back with (libcanberra's player, Plasma's configuration
# reader, an XSETTINGS daemon, strace to see what the player opens).
DEPS = cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n \
       libgstreamer1.0-dev libsqlite3-dev libfontconfig-dev libglib2.0-dev libxcb1-dev sqlite3 \
       libgtest-dev libgmock-dev libgl-dev \
       gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
       fonts-ipafont-gothic fonts-noto-cjk xvfb xauth x11-utils xdotool imagemagick libfaketime faketime \
       desktop-file-utils appstream espeak-ng sox libglib2.0-bin valgrind clang-format clang-tidy \
       openbox xfwm4 xterm dbus-daemon dpkg-dev lintian pulseaudio pulseaudio-utils \
       dex python3-xdg gnome-session-canberra libkf5config-bin xsettingsd strace

.PHONY: deps build program run settings test test-normal test-asan package uninstall clean

# The program, the modules it loads (voice player, launch journal, desktop sounds) and the install
# step's entry writer.
PROGRAM_TARGETS = dodivaza dodivaza_media dodivaza_journal dodivaza_sounds dodivaza_installentries

deps:
	@missing=$$(for p in $(DEPS); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j$(JOBS)

program: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j$(JOBS) --target $(PROGRAM_TARGETS)

run: program
	tools/run-counter.sh $(BUILD)/dodivaza counter.png

settings: program
	tools/run-settings.sh $(BUILD)/dodivaza

test: test-normal test-asan

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDODIVAZA_SANITIZE=ON $(CMAKE_ARGS)

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS)

# Redraw every picture into resources/images/, and the contact sheet docs/contact-sheet.png with
# its three-times magnification docs/contact-sheet-3x.png.
.PHONY: images contact-sheet
images: build
	cmake --build $(BUILD) --target dodivaza_images
contact-sheet: build
	cmake --build $(BUILD) --target dodivaza_contact_sheet

# The Debian package, written to build/dodivaza_<version>_<arch>.deb. Packaging installs into a
# staging folder, which rewrites the build's list of installed files: the list of an install from
# this build is put back, for `make uninstall`.
package: program
	cd $(BUILD) && { [ ! -f install_manifest.txt ] || mv install_manifest.txt install_manifest.kept; } && \
	  { cpack -G DEB; status=$$?; rm -f install_manifest.txt; \
	    [ ! -f install_manifest.kept ] || mv install_manifest.kept install_manifest.txt; exit $$status; }

# Removes what the last `cmake --install $(BUILD)` installed: exactly the files its list names,
# one path a line whatever the path holds (spaces, quotes, "%"), then the program's own folders
# (<prefix>/lib/dodivaza, ...) when that leaves them empty. Builds nothing, so it can run as root.
uninstall:
	xargs -d '\n' -r rm -f -- < "$(BUILD)/install_manifest.txt"
	sed -n 's|^\(.*/dodivaza\)/[^/]*$$|\1|p' "$(BUILD)/install_manifest.txt" | sort -u | \
	  xargs -d '\n' -r rmdir --ignore-fail-on-non-empty --

# The demonstration disc: "WAVE" with the eight voice folders and every voice file of the tables,
# spoken by espeak-ng or a short tone. To install from it by hand, mount it where the voice copy
# dialog lists volumes, e.g. `sudo mount --bind $(DEMO_CD) /mnt`.
.PHONY: demo-cd
demo-cd: build
	tools/democd/make-demo-cd.sh $(BUILD)/tools/democd/dodivaza_democd $(DEMO_CD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# Fuzzing with libFuzzer (clang): each target runs FUZZ_SECONDS on its committed seed corpus;
# findings land in build-fuzz/findings/ and belong in tests/fuzz/regressions/<target>/.
FUZZ_SECONDS ?= 60
# Inputs up to FUZZ_MAX_LEN bytes; the targets that take a whole file (FUZZ_FILE_TARGETS) get
# FUZZ_FILE_MAX_LEN, room for the largest file the program reads.
FUZZ_MAX_LEN ?= 4096
FUZZ_FILE_MAX_LEN ?= 1048576
FUZZ_FILE_TARGETS = fuzz_hive_file fuzz_history_file
FUZZ_TARGETS ?= fuzz_hive fuzz_hive_file fuzz_history fuzz_history_file fuzz_expandnames fuzz_desktopentry
.PHONY: fuzz
fuzz:
	$(MAKE) deps DEPS="clang libclang-rt-14-dev cmake ninja-build"
	cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j$(JOBS)
	mkdir -p build-fuzz/findings
	set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  echo "== $$t for $(FUZZ_SECONDS) s"; \
	  len=$(FUZZ_MAX_LEN); \
	  case " $(FUZZ_FILE_TARGETS) " in *" $$t "*) len=$(FUZZ_FILE_MAX_LEN);; esac; \
	  build-fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=$$len \
	    -artifact_prefix=build-fuzz/findings/$$t- build-fuzz/corpus/$$t tests/fuzz/corpus/$$t \
	    2>&1 | tail -n 3; \
	done
