# SPDX-License-Identifier: MIT
# The options every program of the project is compiled with, as a target that
# each one links: a target that does not link it shows in its own list what
# it does without, where a directory-wide flag would reach it unseen. The
# browser build's separate project includes this file too.

add_library(cargotte_options INTERFACE)
target_compile_options(cargotte_options INTERFACE -Wall -Wextra)
# A player's game must be the same on every machine. GCC fuses a multiply and
# an add into one instruction wherever the target has one (aarch64 always),
# which rounds once instead of twice: the same rules would then give other
# crate positions and depth orders on ARM than on x86-64.
target_compile_options(cargotte_options INTERFACE -ffp-contract=off)
if(CARGOTTE_SANITIZE)
    target_compile_options(cargotte_options INTERFACE -fsanitize=address,undefined
                           -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(cargotte_options INTERFACE -fsanitize=address,undefined)
endif()
