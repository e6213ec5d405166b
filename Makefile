# make run   installs what is missing, builds, and starts Owezap
# make test  installs what is missing, builds, and runs every test
BUILD ?= build
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(shell nproc)

.PHONY: run test build package test-clock test-asan bench fuzz clean

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run:
	scripts/install-deps.sh run
	$(MAKE) build
	$(BUILD)/bin/owezap

test:
	scripts/install-deps.sh
	$(MAKE) build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package $(BUILD)/owezap_VERSION_ARCH.deb (CPack, packaging/);
# tools/package_test.sh checks it.
package:
	scripts/install-deps.sh
	$(MAKE) build
	cd $(BUILD) && cpack -G DEB

# Both suites again with the clock at a month's end crossing midnight and on a leap day.
test-clock:
	scripts/install-deps.sh
	$(MAKE) build
	tests/clock_runs.sh $(BUILD) $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	scripts/install-deps.sh
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DOWEZAP_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

# Every libFuzzer target (tests/fuzz) for FUZZ_SECONDS each, FUZZ_JOBS at a time,
# under AddressSanitizer and UndefinedBehaviorSanitizer; clang builds them in build-fuzz/.
fuzz:
	scripts/install-deps.sh
	CXX=clang++ cmake -S . -B build-fuzz -DOWEZAP_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)
	tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

bench:
	scripts/install-deps.sh
	$(MAKE) build
	$(BUILD)/bin/owezap_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/owezap_dialog_bench

clean:
	rm -rf $(BUILD) build-asan build-fuzz
