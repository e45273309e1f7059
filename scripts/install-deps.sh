#!/usr/bin/env bash
# Installs the Debian 12 packages that Tallyfold needs to build, test and run.
# With --sanitizers, also Clang and libFuzzer for the sanitizer and fuzzing
# build that CI runs. Idempotent: packages already present are skipped. Runs
# as root or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libpoppler-qt6-dev libxlsxwriter-dev nlohmann-json3-dev
  # Poppler's core headers, for the lean text reader (the build falls back to the Qt reader without them).
  libpoppler-private-dev
  # A faster allocator for the programs (the build uses the C library's without it).
  libmimalloc-dev
  fonts-dejavu-core qpdf xvfb xauth
  # pdftotext, which the extraction benchmark measures side by side.
  poppler-utils
  # Independent reader of the written workbooks in the tests.
  python3 python3-openpyxl
  # The readers finance apps use, for the OFX, QIF and camt.053 files the tests write:
  # libofx's ofxdump, ofxparse, Perl's Finance::QIF (with JSON::PP from perl), and lxml.
  ofx python3-ofxparse libfinance-qif-perl python3-lxml
  # Faces with the metrics of the standard PDF fonts (Helvetica, Times, Courier), which
  # Poppler puts in for statements that do not embed them, and colour emoji for messages.
  fonts-urw-base35 fonts-noto-color-emoji
  # Liberation Sans, embedded into the generated sample statement.
  fonts-liberation2
  # Fonts for the Hindi interface.
  fonts-lohit-deva
  # Reading scanned pages: the text recognition engine, English and page orientation data.
  libtesseract-dev libleptonica-dev tesseract-ocr-eng tesseract-ocr-osd
  # Packaging and validating the desktop files.
  desktop-file-utils appstream dpkg-dev file
)
if [ "${1:-}" = "--sanitizers" ]; then
  packages+=(clang libclang-rt-14-dev libfuzzer-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "All build dependencies are installed."
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Missing packages: ${missing[*]}; run this script as root or install sudo." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
