# Vorlin — top-level commands. `make run` opens the program, `make test` is the gate.
SHELL := /bin/bash
WEB := web
NPX := cd $(WEB) && npx --no-install

.PHONY: run test dev bench install bootstrap web typecheck tests

bootstrap:
	@scripts/bootstrap

web: bootstrap
	$(NPX) vite build --logLevel warn

typecheck: bootstrap
	$(NPX) tsc --noEmit -p tsconfig.json

# Unit tests and browser tests (the built page in Debian's Chromium) in one run, one summary.
tests: bootstrap
	$(NPX) vitest run

# Type-check first so that the test runner's summary is the last thing printed.
test: typecheck tests

# Until the desktop host exists the built page is served to a browser.
run: web
	@echo "Vorlin: apri http://127.0.0.1:4173/ nel browser (Ctrl+C per fermare)."
	$(NPX) vite preview --host 127.0.0.1 --port 4173 --strictPort

dev: bootstrap
	$(NPX) vite --host 127.0.0.1

bench: bootstrap
	@echo "Nessun benchmark ancora."

install:
	@echo "L'installazione arriva con il programma desktop."
