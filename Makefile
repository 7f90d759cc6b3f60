# make             installs what the build lacks, builds everything
# make test        installs what the tests lack, builds, runs every test
# make run         installs what running lacks, builds, opens the window under Wine
# make screenshot  writes docs/ketrim.png and docs/ketrim-192dpi.png: the window
#                  after the typical request, at 100% and 200% scaling; and the
#                  page at phone and desktop width, light and dark, and a demon's view (docs/ketrim-web-*.png)
# make bench       prints the figures: native sweep, and the program under Wine
# make web         writes build/web/ketrim.html: the page, one file, the analysis as WebAssembly
# make dist        writes dist/ketrim-VERSION-win32.zip, dist/ketrim-VERSION-web.html,
#                  dist/ketrim-VERSION-site/ (the page for a static host) and dist/SHA256SUMS
# make install     installs ketrim-cli into $(PREFIX)/bin (PREFIX=~/.local needs no root)

BUILD   ?= build
NATIVE  := $(BUILD)/native
SANITIZE := $(BUILD)/sanitize
RELEASE := $(BUILD)/release
WINDOWS := $(BUILD)/windows
WEB     := $(BUILD)/web
# Debian's emscripten runs its JavaScript optimizer with Node, which finds
# Debian's acorn module only here.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs
WINE_PREFIX := $(BUILD)/wineprefix
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc)
WERROR  := $(if $(CI),-DKETRIM_WERROR=ON)
XVFB    := tools/x-server.sh
IN_WINE := tools/wine-prefix.sh $(WINE_PREFIX)

VERSION := $(shell cat VERSION)

.PHONY: all native sanitize windows web release test native-test ui-test web-test run display screenshot bench dist install clean

all: native windows web

sanitize:
	tools/install-deps.sh build
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DKETRIM_SANITIZE=ON $(WERROR)
	cmake --build $(SANITIZE) -j $(JOBS)

native:
	tools/install-deps.sh build
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Release $(WERROR)
	cmake --build $(NATIVE) -j $(JOBS)

windows:
	tools/install-deps.sh build
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release $(WERROR)
	cmake --build $(WINDOWS) -j $(JOBS)

web:
	tools/install-deps.sh web
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release $(WERROR)
	$(EMSCRIPTEN_ENV) cmake --build $(WEB) -j $(JOBS) --target ketrim_page

# The three kinds of test side by side, each's output shown whole when it ends;
# what they need installed first, as one step.
test:
	tools/install-deps.sh build test web web-test
	$(MAKE) --no-print-directory --output-sync=target -j $(JOBS) native-test ui-test web-test

native-test: native sanitize
	ctest --test-dir $(NATIVE) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

UI_TESTS := $(WINDOWS)/ui/ketrim_ui_tests.exe
# The window's tests in sets, each in a Wine prefix and an X server of its own
# so that they run side by side: the random session's thousand actions as four
# windows of 250, each scaling, a prefix as Wine makes it, the Japanese locale,
# and a desktop of its own (only there does Wine draw the title bar, and its icon).
UI_SESSIONS := ui-session-1 ui-session-2 ui-session-3 ui-session-4
UI_TEST_SETS := ui-build-checks ui-main $(UI_SESSIONS) ui-dpi-120 ui-dpi-144 ui-dpi-192 ui-plain ui-ja ui-desktop
.PHONY: ui-deps $(UI_TEST_SETS)

ui-test: $(UI_TEST_SETS)

ui-deps: windows
	tools/install-deps.sh test

ui-build-checks: ui-deps
	harness/pe_hardening_test.sh $(WINDOWS)/ui/ketrim.exe
	JOBS=$(JOBS) tools/reproducible_build_test.sh $(BUILD)/reproduce ketrim $(WINDOWS) ui/ketrim.exe \
	  -- cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release

ui-main: ui-deps
	$(XVFB) $(IN_WINE) wine $(UI_TESTS) --gtest_filter='-Icon.*:RandomSession.*'

$(UI_SESSIONS): ui-session-%: ui-deps
	KETRIM_RANDOM_SEED=2026122$* KETRIM_RANDOM_ACTIONS=250 $(XVFB) tools/wine-prefix.sh $(WINE_PREFIX)-session-$* \
	  wine $(UI_TESTS) --gtest_filter='RandomSession.*'

ui-dpi-120 ui-dpi-144 ui-dpi-192: ui-dpi-%: ui-deps
	KETRIM_WINE_DPI=$* $(XVFB) tools/wine-prefix.sh $(WINE_PREFIX)-$*dpi \
	  wine $(UI_TESTS) --gtest_filter='Legibility.*:Glyphs.*:Placement.*:DpiChange.*'

ui-plain: ui-deps
	KETRIM_WINE_PLAIN=1 $(XVFB) tools/wine-prefix.sh $(WINE_PREFIX)-plain wine $(UI_TESTS) --gtest_filter='Glyphs.*'

ui-ja: ui-deps
	KETRIM_WINE_PLAIN=1 KETRIM_WINE_LOCALE=ja_JP.UTF-8 $(XVFB) tools/wine-prefix.sh $(WINE_PREFIX)-ja \
	  wine $(UI_TESTS) --gtest_filter='Legibility.*:Glyphs.*'

ui-desktop: ui-deps
	KETRIM_WINE_DESKTOP=1280x1024 $(XVFB) tools/wine-prefix.sh $(WINE_PREFIX)-desktop \
	  wine $(UI_TESTS) --gtest_filter='Icon.*:Placement.*'

# The page in Debian's Chromium through Playwright, against the native answers.
web-test: web native
	tools/install-deps.sh web-test
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	$(EMSCRIPTEN_ENV) tools/reproducible_build_test.sh $(BUILD)/reproduce-web ketrim_page $(WEB) ketrim.html site \
	  -- emcmake cmake -DCMAKE_BUILD_TYPE=Release
	cd web && KETRIM_PAGE=$(abspath $(WEB))/ketrim.html KETRIM_SITE=$(abspath $(WEB))/site \
	  KETRIM_WINDOW_ORACLE=$(abspath $(NATIVE))/window_oracle KETRIM_CLI=$(abspath $(NATIVE))/cli/ketrim-cli npx playwright test

run: display windows
	tools/install-deps.sh run
	$(IN_WINE) wine $(WINDOWS)/ui/ketrim.exe

screenshot: windows web
	tools/install-deps.sh test screenshot web-test
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	cd web && KETRIM_PAGE=$(abspath $(WEB))/ketrim.html node pictures.mjs $(abspath docs)
	$(XVFB) $(IN_WINE) wine explorer /desktop=ketrim,640x480 $(WINDOWS)/ui/ketrim_pose.exe $(BUILD)/ketrim.bmp
	convert $(BUILD)/ketrim.bmp docs/ketrim.png
	KETRIM_WINE_DPI=192 $(XVFB) tools/wine-prefix.sh $(WINE_PREFIX)-192dpi \
	  wine explorer /desktop=ketrim,1280x960 $(WINDOWS)/ui/ketrim_pose.exe $(BUILD)/ketrim-192dpi.bmp
	convert $(BUILD)/ketrim-192dpi.bmp docs/ketrim-192dpi.png

release:
	tools/install-deps.sh build
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release $(WERROR)

bench: windows release web native
	tools/install-deps.sh test web-test
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	cmake --build $(RELEASE) -j $(JOBS) --target fusion_analysis_bench fusion_plan_bench ketrim-cli cli_bench
	$(RELEASE)/analysis/fusion_analysis_bench
	$(RELEASE)/analysis/fusion_plan_bench
	mkdir -p $(BUILD)/bench
	$(RELEASE)/cli/cli_bench $(RELEASE)/cli/ketrim-cli $(BUILD)/bench
	$(XVFB) $(IN_WINE) wine $(WINDOWS)/ui/ketrim_bench.exe
	cd web && KETRIM_PAGE=$(abspath $(WEB))/ketrim.html KETRIM_WINDOW_ORACLE=$(abspath $(NATIVE))/window_oracle \
	  KETRIM_CLI=$(abspath $(NATIVE))/cli/ketrim-cli node bench/page_bench.mjs
	cd web && KETRIM_SITE=$(abspath $(WEB))/site node bench/lighthouse_bench.mjs

dist: windows web
	tools/install-deps.sh dist
	rm -rf dist
	tools/make_dist.py $(WINDOWS)/ui/ketrim.exe $(WEB)/ketrim.html $(WEB)/site VERSION dist

install: release
	cmake --build $(RELEASE) -j $(JOBS) --target ketrim-cli
	cmake --install $(RELEASE) --prefix "$(PREFIX)"

display:
	@if [ -z "$$DISPLAY" ]; then echo "make run: no display to open the window on (DISPLAY is not set)" >&2; exit 1; fi

clean:
	rm -rf $(BUILD) dist
