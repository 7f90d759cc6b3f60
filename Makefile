# make        installs what the build lacks, builds everything
# make test   installs what the tests lack, builds, runs every test
# make run    installs what running lacks, builds, opens the window under Wine

BUILD   ?= build
NATIVE  := $(BUILD)/native
JOBS    ?= $(shell nproc)
WERROR  := $(if $(CI),-DKETRIM_WERROR=ON)

.PHONY: all native test native-test clean

all: native

native:
	tools/install-deps.sh build
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug $(WERROR)
	cmake --build $(NATIVE) -j $(JOBS)

test: native-test

native-test: native
	ctest --test-dir $(NATIVE) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
