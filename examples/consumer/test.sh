#!/bin/sh
# Installs a built tree into a temporary prefix, builds this example against it twice (with
# find_package and with pkg-config), and runs both builds on the example form.
#
#   examples/consumer/test.sh BUILD_DIR [EXTRA_CXXFLAGS]
#
# EXTRA_CXXFLAGS are the flags the installed libraries need from a program (the test tree passes
# its sanitizer flags). The prefix is moved after installing, so the package is seen to be
# relocatable.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: test.sh BUILD_DIR [EXTRA_CXXFLAGS]}" && pwd)
flags=${2:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/qorlib-consumer.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/installed" > "$work/install.log"
mv "$work/installed" "$work/moved"
prefix=$work/moved

echo "== find_package"
cmake -S "$here" -B "$work/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" > "$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$work/cmake-build" > "$work/build.log" || { cat "$work/build.log"; exit 1; }
(cd "$work" && "$work/cmake-build/consumer" "$here/stock.qfm" "$work/a.db")

echo "== pkg-config"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
libdir=$(pkg-config --variable=libdir qorlib)
# shellcheck disable=SC2046,SC2086
${CXX:-g++} $flags $(pkg-config --cflags qorlib) "$here/main.cpp" -o "$work/consumer-pc" \
  $(pkg-config --libs qorlib) -Wl,-rpath,"$libdir"
(cd "$work" && "$work/consumer-pc" "$here/stock.qfm" "$work/b.db")

echo "== installed programs"
# The installed designer finds the installed design packages beside the libraries.
XDG_CONFIG_HOME="$work/config" "$prefix/bin/qordesign" palette > "$work/palette.txt"
pages=$(grep -c '^QORLIB' "$work/palette.txt")
echo "qordesign palette: $pages pages"
[ "$pages" -eq 10 ] || { cat "$work/palette.txt"; exit 1; }
"$prefix/bin/qorform" --version
