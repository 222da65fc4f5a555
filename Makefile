# Strova — the whole set-up on a fresh Debian machine:
#   make run    install what building and running need, build, start the application
#   make test   install what the tests need too, build, run every test through ctest
#   make bench  install what the benchmarks need too, build and run them
# Each installs only the Debian packages it needs that are missing, without apt's
# recommended extras: no service is installed or started, no printer added.

BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)

# The build folder, relative to this folder or absolute, as one word for the
# shell whatever it holds (blanks, quotes). An empty one is refused at once.
ifeq ($(strip $(BUILD)),)
$(error BUILD is empty: give the build folder, e.g. make test BUILD=build)
endif
parola = '$(subst ','\'',$(1))'
# This folder, where the Makefile is.
SORGENTE := $(patsubst %/,%,$(dir $(realpath $(lastword $(MAKEFILE_LIST)))))
B = $(call parola,$(BUILD))

# Building and running: the compiler and CMake (which drives make), Qt's Widgets
# and PrintSupport with their headers, the headers of the X11 client library the
# window manager's states are read through (platform/stati_finestra.cpp), Qt's
# Italian translation of its own dialogs, and the typefaces the windows and the
# printouts are drawn with.
RUN_PACKAGES   := g++ make cmake qt6-base-dev libxcb1-dev qt6-translations-l10n fonts-liberation
# The benchmarks: Google Benchmark.
BENCH_PACKAGES := libbenchmark-dev
# The tests: GoogleTest and GMock; the benchmarks, which make test runs once;
# locales, the definitions the tests' configuration makes the it_IT.UTF-8 locale
# of the Italian pass from, in the build folder (CMakeLists.txt: the machine's
# locales stay as they are); Xvfb and Openbox, the virtual X server with a window
# manager on which the tests that only X11 can run are run
# (tools/schermo_virtuale.sh); Python for the tests of tools/. The print
# scheduler the tests of printing run on is no package of the machine: make test
# fetches it into the build folder (tools/prepara_coda_di_stampa.sh).
TEST_PACKAGES  := libgtest-dev libgmock-dev $(BENCH_PACKAGES) locales xvfb openbox python3

OBIETTIVI := all build deps deps-run deps-bench build-run build-bench build-test run test bench clean tables tables-check
.PHONY: $(OBIETTIVI)

# A name that is none of these is refused, even one that names a file or a
# folder here (make would find it "up to date" and do nothing).
ignoti := $(filter-out $(OBIETTIVI),$(MAKECMDGOALS))
ifneq ($(ignoti),)
$(error No such target: $(ignoti). The targets: $(OBIETTIVI))
endif

# make and make build: the application, built.
all: build-run
build: build-run

# Each list is installed by tools/installa_pacchetti.sh: only the packages that
# are missing, so a second run is quick (a package manager busy elsewhere is told
# in plain words: run the same command again once it is done).
deps-run:
	@bash tools/installa_pacchetti.sh $(RUN_PACKAGES)

deps-bench:
	@bash tools/installa_pacchetti.sh $(RUN_PACKAGES) $(BENCH_PACKAGES)

# What make test needs.
deps:
	@bash tools/installa_pacchetti.sh $(RUN_PACKAGES) $(TEST_PACKAGES)

# configure(tests, benchmarks): the build folder with the tests and the benchmarks
# on or off (CMakeLists.txt); CMake keeps the libraries as they are built when only
# these change, so going from one command to another rebuilds none of them.
configure = @cmake -S . -B $(B) -DCMAKE_BUILD_TYPE=Release -DSTROVA_TESTS=$(1) -DSTROVA_BENCH=$(2) >/dev/null

build-run: deps-run
	$(call configure,OFF,OFF)
	@cmake --build $(B) -j $(JOBS)

build-bench: deps-bench
	$(call configure,OFF,ON)
	@cmake --build $(B) -j $(JOBS)

build-test: deps
	$(call configure,ON,ON)
	@cmake --build $(B) -j $(JOBS)

run: build-run
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "Strova is a desktop application: no display was found (DISPLAY is not set)."; \
	  echo "Run it from a graphical session, or under Xvfb (packages xvfb and xauth): xvfb-run make run"; exit 1; \
	fi; \
	cd $(call parola,$(CURDIR)) && $(B)/app/strova; rc=$$?; \
	if [ $$rc -ne 0 ] && [ -n "$$DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "Strova could not open its windows on the display $$DISPLAY (see the message above):"; \
	  echo "check that this display is running and accepts this user, or run: xvfb-run make run"; \
	fi; exit $$rc

# The tests of printing run once more on a print scheduler of their own, taken
# from Debian's packages into the build folder (the target coda_di_stampa, quick
# once done); ctest fails when it finds no test at all.
test: build-test
	@cmake --build $(B) --target coda_di_stampa
	@cd $(B) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j $(JOBS)

bench: build-bench
	@$(B)/bench/strova_bench

# Regenerates the committed coefficient tables from the published data in $(SHARED)/data
# (from a checkout elsewhere: make tables SHARED=/path/to/shared).
SHARED ?= ../shared

tables:
	@python3 tools/genera_vsop87d.py $(SHARED)/data/vsop87d engine/vsop87d
	python3 tools/genera_luna.py $(SHARED)/data/elp2000-85/moon engine/moon

# Checks that the committed tables are those the published data gives.
tables-check:
	@python3 tools/genera_vsop87d.py --verifica $(SHARED)/data/vsop87d engine/vsop87d
	@python3 tools/genera_luna.py --verifica $(SHARED)/data/elp2000-85/moon engine/moon

# Removes the build folder and nothing else: BUILD must name a build folder
# (one that holds CMakeCache.txt), neither the root, nor this source folder, nor
# a folder that holds it.
clean:
	@cartella=$(B); sorgente=$(call parola,$(SORGENTE)); \
	[ -e "$$cartella" ] || [ -L "$$cartella" ] || exit 0; \
	vera=$$(realpath -e -- "$$cartella") || exit 2; \
	case "$$sorgente/" in "$${vera%/}/"*) \
	  echo "make clean: BUILD=$$cartella ($$vera) is the source folder or holds it: nothing removed." >&2; \
	  exit 2;; \
	esac; \
	if [ ! -f "$$vera/CMakeCache.txt" ]; then \
	  echo "make clean: BUILD=$$cartella is no build folder (it holds no CMakeCache.txt): nothing removed." >&2; \
	  exit 2; \
	fi; \
	echo "rm -rf -- $$cartella"; rm -rf -- "$$cartella"
