#!/bin/sh
# Prints the version record that the program file carries, one entry per line.
set -eu
objcopy -O binary --only-section=.qirna_version "$1" /dev/stdout | tr '\000' '\n'
