# Vorlin — top-level commands. `make run` opens the program, `make test` is the gate.
SHELL := /bin/bash
WEB := web
BUILD := build
PREFIX ?= /usr/local
JOBS := $(shell nproc 2>/dev/null || echo 2)
NPX := cd $(WEB) && npx --no-install

.PHONY: run test dev server bench install bootstrap web host typecheck ctest tests

bootstrap:
	@scripts/bootstrap

web: bootstrap
	$(NPX) vite build --logLevel warn

# The desktop host embeds the built page, so the page is built first.
host: web
	@cmake -S . -B $(BUILD) --log-level=WARNING
	@cmake --build $(BUILD) --parallel $(JOBS)

typecheck: bootstrap
	$(NPX) tsc --noEmit -p tsconfig.json

# The C++ tests: the host's data commands and its real window under Xvfb, and the team server
# on loopback (SQLite, then PostgreSQL on a throwaway cluster).
ctest: host
	cd $(BUILD) && ctest --output-on-failure --parallel $(JOBS)

# Unit tests and browser tests (the built page in Debian's Chromium) in one run, one summary.
tests: bootstrap
	$(NPX) vitest run

# Type-check first and the page's tests last, so that a test runner's summary ends the output.
test: typecheck ctest tests

run: host
	$(BUILD)/host/vorlin

# The team server on 127.0.0.1:8787 with ./vorlin-server.db (SQLite); settings from the command
# line, the environment and a .env file beside it.
server: host
	$(BUILD)/server/vorlin-server

dev: bootstrap
	$(NPX) vite --host 127.0.0.1

# Benchmarks print tables; they measure, they never fail on a number.
bench: host
	cd $(WEB) && npm run --silent bench
	$(BUILD)/server/vorlin-server-bench

# Installs vorlin, its .desktop file and its icon under PREFIX (default /usr/local).
install: host
	cmake --install $(BUILD) --prefix $(PREFIX)
	-update-desktop-database -q $(PREFIX)/share/applications 2>/dev/null
	-gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor 2>/dev/null
