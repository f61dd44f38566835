# Set-up and everyday commands. `make run` and `make test` work on a fresh Debian 12 machine as root.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= 2
CTEST_ARGS ?=

# Debian packages the build, the tests and the benchmarks need.
DEPS = cmake ninja-build ccache g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev nlohmann-json3-dev libsimdjson-dev libxcb-xtest0-dev \
       libssl-dev libsecret-1-dev libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev \
       gnome-keyring dbus-daemon tzdata clang-format libical-dev clang libclang-rt-14-dev \
       chromium xdg-utils xvfb openbox tint2 xdotool x11-utils x11-apps imagemagick fonts-dejavu-core poppler-utils openssl util-linux \
       python3 python3-gi gir1.2-glib-2.0 at-spi2-core \
       dpkg-dev file desktop-file-utils appstream lintian

.PHONY: deps configure build run test bench asan deb format format-check clean

deps:
	@missing=$$(for p in $(DEPS); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/tallomir

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	./$(BUILD)/bench/tallomir_bench
	./$(BUILD)/bench/tallomir_ics_bench

# The Debian package, in $(BUILD): the program, its launcher entry and icons, its AppStream data and manual page.
# Install it with `apt-get install ./$(BUILD)/tallomir_<version>_<arch>.deb`.
deb: configure
	cmake --build $(BUILD) -j $(JOBS) --target tallomir tallomir_package_files
	cd $(BUILD) && cpack -G DEB

# Unit and integration tests once more under AddressSanitizer and UndefinedBehaviorSanitizer; the end-to-end
# journeys under Xvfb run once, in `make test`.
# One test is left out: Qt 6.4 leaks its HTTP internals when a reply is aborted from its redirected signal, which is
# how a certificate exemption is kept from following a redirect to another server.
asan:
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp $(MAKE) test BUILD=build-asan CTEST_ARGS="-E '^e2e_|^UpdateCertificateTest.RedirectKeepsTheExemptionOnlyOnTheSameHost'" CMAKE_FLAGS="-DTALLOMIR_SANITIZE=ON -DTALLOMIR_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)"

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) build-asan
