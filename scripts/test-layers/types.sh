#!/usr/bin/env bash
# The TypeScript type checker over the front end, its tests and the build configuration
# (tsconfig.json): Vite and Vitest strip the types without checking them, so a type error
# passes every other layer. Last line: "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh

if npm run --silent typecheck; then
  pass "the front end type-checks"
else
  fail "type errors in the front end (npm run typecheck)"
fi
finish
