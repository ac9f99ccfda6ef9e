#!/bin/sh
# Stands in for the browser's process where a test chooses what it says: first the line in $STAND_IN_FIRST_LINE
# ("place" for the window it is given to live in, its first argument), then, once the file $STAND_IN_WINDOW_FILE
# holds a window number, "window NUMBER". It reads its input until that ends, as the browser does.
first=$STAND_IN_FIRST_LINE
[ "$first" = place ] && first="window $1"
printf '%s\n' "$first"
while [ ! -s "$STAND_IN_WINDOW_FILE" ]; do sleep 0.02; done
printf 'window %s\n' "$(cat "$STAND_IN_WINDOW_FILE")"
exec cat >/dev/null
