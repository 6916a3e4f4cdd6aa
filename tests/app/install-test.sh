#!/usr/bin/env bash
# Installs a build folder into a scratch root as the package would lay it out
# (prefix /usr) and runs the installed programs from there.
#   install-test.sh BUILD_DIR HAVE_GUI HAVE_CLI
# HAVE_GUI / HAVE_CLI are 1 when the configuration defines tavorel /
# tavorel-cli. Exit 0: all checks passed; 77: passed, but a program is not
# part of this build yet; anything else: a failure.
set -uo pipefail

build=$1
have_gui=$2
have_cli=$3

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavorel-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/usr
failures=0
missing=()

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! DESTDIR=$scratch cmake --install "$build" --prefix /usr --config Release >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  echo "FAIL: cmake --install $build did not complete"
  exit 1
fi

# The file type for building files.
mime_xml=$root/share/mime/packages/tavorel-building.xml
if [ ! -f "$mime_xml" ]; then
  fail "the MIME type file was not installed"
elif command -v update-mime-database >/dev/null; then
  mimedb=$scratch/mime
  mkdir -p "$mimedb/packages"
  cp "$mime_xml" "$mimedb/packages/"
  if ! update-mime-database "$mimedb" >"$scratch/mime.log" 2>&1; then
    cat "$scratch/mime.log"
    fail "update-mime-database refused tavorel-building.xml"
  elif ! grep -q '^[0-9]*:application/x-tavorel-building:\*\.tavorel\.json$' "$mimedb/globs2"; then
    fail "*.tavorel.json is not registered as application/x-tavorel-building"
  fi
fi

if [ "$have_cli" = 1 ]; then
  cli=$root/bin/tavorel-cli
  if [ ! -x "$cli" ]; then
    fail "tavorel-cli is built but was not installed to /usr/bin"
  else
    # The installed tool runs on its own: the template it prints is a
    # building file that it then calculates.
    if ! "$cli" template >"$scratch/template.json" 2>"$scratch/cli.err"; then
      cat "$scratch/cli.err"
      fail "installed 'tavorel-cli template' failed"
    elif ! grep -q '"tavorel-building"' "$scratch/template.json"; then
      fail "installed 'tavorel-cli template' printed no building file"
    elif ! "$cli" checks - <"$scratch/template.json" >"$scratch/checks.txt" 2>"$scratch/cli.err"; then
      cat "$scratch/cli.err"
      fail "installed 'tavorel-cli checks -' failed on the template"
    elif [ ! -s "$scratch/checks.txt" ]; then
      fail "installed 'tavorel-cli checks -' printed no Check log"
    else
      echo "ok: installed tavorel-cli prints the template and calculates it"
    fi
    # Its design report comes from the module installed beside it, in the
    # fonts installed with it: a Chinese title block prints with none of
    # the machine's own fonts (an empty fontconfig), in fonts the PDF embeds.
    python3 -c 'import json, sys
b = json.loads(sys.stdin.buffer.read())
b["project"] = {"project": "\u5927\u5ec8", "building": "\u9805\u76ee"}  # 大廈, 項目
sys.stdout.buffer.write(json.dumps(b, ensure_ascii=False).encode())' \
      <"$scratch/template.json" >"$scratch/chinese.json"
    printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' \
      "$scratch/font-cache" >"$scratch/fonts.conf"
    if ! FONTCONFIG_FILE=$scratch/fonts.conf "$cli" design-report "$scratch/chinese.json" \
      "$scratch/report.pdf" 2>"$scratch/cli.err" || [ -s "$scratch/cli.err" ]; then
      cat "$scratch/cli.err"
      fail "installed 'tavorel-cli design-report' failed or warned"
    elif [ "$(head -c 5 "$scratch/report.pdf")" != "%PDF-" ]; then
      fail "installed 'tavorel-cli design-report' wrote no PDF"
    elif command -v pdftotext >/dev/null &&
      ! grep -q -E 'Project +大廈' <<<"$(pdftotext -layout "$scratch/report.pdf" -)"; then
      fail "the installed tool's design report has no Chinese title block in its text"
    elif command -v pdffonts >/dev/null &&
      ! grep -q -E '^WenQuanYiMicroHei .* yes ' <<<"$(pdffonts "$scratch/report.pdf")"; then
      fail "the installed tool's design report does not embed the Chinese font"
    else
      echo "ok: installed tavorel-cli writes the design report, a Chinese title block in its own fonts"
    fi
  fi
else
  missing+=(tavorel-cli)
fi

if [ "$have_gui" = 1 ]; then
  gui=$root/bin/tavorel
  desktop=$root/share/applications/tavorel.desktop
  icon=$root/share/icons/hicolor/scalable/apps/tavorel.svg
  if [ ! -x "$gui" ]; then
    fail "tavorel is built but was not installed to /usr/bin"
  elif ! QT_QPA_PLATFORM=offscreen timeout 180 "$gui" --self-test >"$scratch/gui.log" 2>&1; then
    cat "$scratch/gui.log"
    fail "installed 'tavorel --self-test' failed"
  else
    echo "ok: installed tavorel passes its self-test"
  fi
  if [ ! -f "$desktop" ]; then
    fail "the desktop entry was not installed"
  else
    if ! desktop-file-validate "$desktop"; then
      fail "desktop-file-validate rejects the installed desktop entry"
    fi
    # The entry must start the program and show the icon that were installed.
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$root/bin/$exec_name" ] || fail "the desktop entry starts '$exec_name', which is not installed"
    [ "$icon_name.svg" = "$(basename "$icon")" ] || fail "the desktop entry names the icon '$icon_name'"
  fi
  [ -f "$icon" ] || fail "the icon was not installed to $icon"
else
  missing+=(tavorel)
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures install check(s) failed"
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: ${missing[*]} not built in this configuration yet; the other install checks passed"
  exit 77
fi
echo "install checks passed"
