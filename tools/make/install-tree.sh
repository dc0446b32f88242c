#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install-tree.sh install|uninstall BUILD: `make install` and `make
# uninstall`. The prefix and the staging folder come through the environment
# (CARGOTTE_PREFIX, DESTDIR), never as words of a command, so that a blank,
# ";", "*", a bracket or a newline in them stays part of the path. A relative
# prefix is taken from the current folder. Uninstalling removes what
# installing with the same prefix and DESTDIR put there and has not changed
# since, and the directories it made once they are empty.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 install|uninstall BUILD" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath -m "$2")
prefix=${CARGOTTE_PREFIX:?CARGOTTE_PREFIX is not set}
case $prefix in
/*) ;;
*) prefix=$PWD/$prefix ;;
esac
case $1 in
install) exec cmake --install "$build" --prefix "$prefix" ;;
uninstall) exec cmake -DRECORDS="$build/install-records" -DPREFIX="$prefix" -P "$here/../../cmake/Uninstall.cmake" ;;
*)
    echo "install-tree.sh: unknown action $1" >&2
    exit 2
    ;;
esac
