# Strova — the whole set-up on a fresh Debian machine:
#   make run    install what is missing, build, start the application
#   make test   install what is missing, build, run every test through ctest
#   make bench  build and run the benchmarks

BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
# xvfb, xauth and openbox: a virtual X server with a window manager, on which the
# tests that only X11 can run are run (tools/schermo_virtuale.sh), and xvfb-run.
# cups and printer-driver-cups-pdf: a print scheduler with a PDF queue, on which
# the tests of printing run once more (tools/coda_di_stampa.sh).
PACKAGES := g++ make cmake pkg-config python3 qt6-base-dev qt6-translations-l10n libgl-dev \
            libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation locales \
            libxcb1-dev xvfb xauth openbox cups printer-driver-cups-pdf

.PHONY: all deps configure build run test bench clean tables tables-check

all: build

# Installs only the Debian packages that are missing, so a second run is quick (a
# package manager busy elsewhere is told in plain words: run the same command
# again once it is done); then makes sure the it_IT.UTF-8 locale exists, under
# which the tests check that numbers are shown with the decimal comma and read
# with a point (without it the Italian pass of the tests fails).
deps:
	@bash tools/installa_pacchetti.sh $(PACKAGES)
	@if ! locale -a 2>/dev/null | grep -qiE '^it_IT\.utf-?8$$'; then \
	  echo "Generating the it_IT.UTF-8 locale"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO localedef -i it_IT -f UTF-8 it_IT.UTF-8 || \
	    echo "Warning: it_IT.UTF-8 could not be generated; the Italian pass of the tests (<program>.in_italiano) will fail."; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "Strova is a desktop application: no display was found (DISPLAY is not set)."; \
	  echo "Run it from a graphical session, or under Xvfb: xvfb-run make run"; exit 1; \
	fi; \
	cd "$(CURDIR)" && ./$(BUILD)/app/strova; rc=$$?; \
	if [ $$rc -ne 0 ] && [ -n "$$DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "Strova could not open its windows on the display $$DISPLAY (see the message above):"; \
	  echo "check that this display is running and accepts this user, or run: xvfb-run make run"; \
	fi; exit $$rc

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target strova_bench
	@./$(BUILD)/bench/strova_bench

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

clean:
	rm -rf $(BUILD)
