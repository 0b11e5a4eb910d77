#!/usr/bin/env bash
# tolvane-plot on the three-tab fixture: every command's lines (after " -> "), console lines, stderr and
# files against the goldens, and the exit statuses. With --update the goldens are written instead.
set -uo pipefail
tool="$1"
fixture="$2"
update="${3:-}"
golden="$fixture/golden"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

run() {  # name expected-status command...
  local name="$1" expected="$2"
  shift 2
  (cd "$work" && "$tool" --data "$fixture" --out "$work/out" "$@" >"$work/stdout" 2>"$work/stderr")
  local got=$?
  if [ "$got" != "$expected" ]; then
    echo "$name: exit status $got, not $expected" >&2
    status=1
  fi
  # Lines after " -> ", console lines as they are, written paths without the temporary folder.
  sed -e 's/^.* -> //' -e "s#$work#WORK#g" "$work/stdout" >"$work/$name.out"
  sed -e "s#$work#WORK#g" "$work/stderr" >"$work/$name.err"
  for file in "$work/$name.out" "$work/$name.err"; do
    local base
    base="$(basename "$file")"
    if [ "$update" = --update ]; then
      cp "$file" "$golden/$base"
    elif ! diff -u "$golden/$base" "$file" >&2; then
      status=1
    fi
  done
}

run branches 0 branches
run find 0 branches --find 1-1
run find-leading-zero 1 branches --find 1-01
run lint 1 lint
run blockers 1 blockers
run story-export 1 story-export --name story.csv --langs en,ru
run branch-export 0 branch-export
run dialogs 0 dialogs
run missing 1 missing --table "$fixture/story_text_table.json"
run reputation 1 reputation
for file in story.csv plot_export.csv dialogs.txt; do
  if [ "$update" = --update ]; then
    cp "$work/out/$file" "$golden/$file"
  elif ! cmp "$golden/$file" "$work/out/$file"; then
    status=1
  fi
done

# Usage, and an output folder inside the data folder.
(cd "$work" && "$tool" --data "$fixture" frobnicate >/dev/null 2>&1)
[ $? = 2 ] || { echo "an unknown command is not a usage error" >&2; status=1; }
(cd "$work" && "$tool" --data "$fixture" lint --from A:1 >/dev/null 2>&1)
[ $? = 2 ] || { echo "an option the command does not take is not a usage error" >&2; status=1; }
(cd "$work" && "$tool" --data "$fixture" --out "$fixture/plot/out" dialogs >/dev/null 2>&1)
[ $? = 1 ] || { echo "an output folder inside the data folder is not refused" >&2; status=1; }
[ ! -e "$fixture/plot/out" ] || { echo "a folder was made inside the data folder" >&2; status=1; }
exit $status
