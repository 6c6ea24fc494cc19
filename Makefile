# FinFeast: the two entry points a fresh machine needs are `make play` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test build bench check-format deps configure clean web web-deps serve-web test-web

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/finfeast $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@bash bench/run.sh $(BUILD_DIR)

check-format: deps
	@bash scripts/check-format.sh

clean:
	rm -rf $(BUILD_DIR)

# --- the browser build (WebAssembly); none of it touches the desktop build above ---
WEB_DIR ?= build-web
WEB_PORT ?= 8765

web-deps:
	@bash scripts/setup-web.sh

web: export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
web: web-deps
	@emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release > $(WEB_DIR)/configure.log || (cat $(WEB_DIR)/configure.log; exit 1)
	@cmake --build $(WEB_DIR) -j $(JOBS)
	@echo "site: $(WEB_DIR)/site"

serve-web: web
	@echo "FinFeast on http://localhost:$(WEB_PORT)/ (Ctrl-C stops)"
	@cd $(WEB_DIR)/site && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

test-web: web
	@node --experimental-websocket tests/web/browser_test.mjs $(WEB_DIR)/site
