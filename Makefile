# FinFeast: the two entry points a fresh machine needs are `make play` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# The sanitizer build: AddressSanitizer + UndefinedBehaviorSanitizer, every report fatal.
# It compiles at -O1 (the sanitizers' own advice, and about a third less build time than -O2
# on a 2-core machine) with full debug information for the reports, and without benchmarks.
ASAN_DIR ?= build-asan
ASAN_OPT_FLAGS ?= -O1 -g -DNDEBUG
# How the sanitizer runs react: the first report ends the process with status 1; leaks of
# third-party libraries listed (each with its reason) in scripts/sanitizers/lsan.supp are let
# through. FINFEAST_TEST_TIME_SCALE scales the wall-clock waits of the slow process tests.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/sanitizers/lsan.supp:print_suppressions=0 \
	FINFEAST_SANITIZER_RUN=1 FINFEAST_TEST_TIME_SCALE=5
# Fuzzing (make fuzz SECONDS=N): the libFuzzer builds, with clang, each target for N seconds.
FUZZ_DIR ?= build-fuzz
SECONDS ?= 60

.PHONY: play test build bench check-format deps configure clean asan-build fuzz soak web web-deps serve-web test-web

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/finfeast $(ARGS)

# Every test twice: the plain build, then the sanitizer build; both always run, and a failure
# in either fails the target.
test: build asan-build
	@status=0; \
	(cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600) || status=1; \
	echo "--- the same tests under AddressSanitizer + UndefinedBehaviorSanitizer ---"; \
	(cd $(ASAN_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) --timeout 1200) || status=1; \
	exit $$status

# The game binary keeps its counting allocator here too: it replaces every form of new and
# delete and hands each to malloc/aligned_alloc and free, which the sanitizer intercepts, so
# every block is still the sanitizer's own (tests/allocator checks the pairings under it).
asan-build: deps
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DFINFEAST_SANITIZE=ON \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(ASAN_OPT_FLAGS)" -DFINFEAST_BENCHMARKS=OFF \
		-DFINFEAST_COUNTING_ALLOCATOR=ON > /dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)

fuzz: deps
	@bash scripts/fuzz.sh $(FUZZ_DIR) $(SECONDS)

# Not in the test run: 6 seeds x 30 minutes of autoplay under the sanitizers (see bench/soak.sh).
soak: asan-build
	@$(SANITIZER_ENV) bash bench/soak.sh $(ASAN_DIR)/finfeast

bench: build
	@bash bench/run.sh $(BUILD_DIR)

check-format: deps
	@bash scripts/check-format.sh

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)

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
