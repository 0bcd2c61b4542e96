#!/usr/bin/env bash
# Runs every test of the native window under Wine — the whole job at 96,
# 120, 144 and 192 dpi, the import preview, the grid, the parcel dialog at
# 96 and 144 dpi, the start-up failure box — in three lanes side by side.
# A lane runs its tests
# one after another on an X server of its own, under a Wine prefix of its
# own (a copy of the prepared one: the resolution is a setting of the
# prefix, and a test ends its prefix's Wine server when it ends). The parcel
# tests print to CUPS's PDF printer, and share a lane so that each finds its
# own print there. Each test's log is shown when its lane ends; any failure
# fails the run.
#
#   tests/windows/window_tests_in_lanes.sh build/windows
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=$(realpath "$1")
window=$tree/src/win32/geocalc.exe
cli=$tree/src/geocalc-cli.exe
probe=$tree/tests/startup_failure_probe.exe
prepared=${WINEPREFIX:-$HOME/.wine}
[[ -f $prepared/system.reg ]] || cmake/run-under-wine.sh wineboot --init >/dev/null 2>&1
# The prepared prefix at rest, its registry saved, before it is copied.
WINEPREFIX=$prepared /usr/lib/wine/wineserver64 -k 2>/dev/null || true
WINEPREFIX=$prepared /usr/lib/wine/wineserver64 -w 2>/dev/null || true

# Each test as KIND:DPI:SCREEN, the screen's size in pixels: 192 dpi on a
# screen that holds the window grown to twice its size.
lanes=(
    "window:96:1024x768 window:120:1024x768"
    "window:144:1024x768 window:192:1600x900 import::1024x768"
    "parcel:96:1600x1200 parcel:144:1600x1200 grid::1024x768 startup::1024x768"
)

work=$(mktemp -d /tmp/geocalc-lanes-XXXXXX)
trap 'rm -rf "$work"' EXIT

# run_test KIND DPI SCREEN LANE: one test on an X server of its own, found
# in the lane's own range of display numbers, so that lanes starting
# together never take the same one.
run_test() {
    local kind=$1 dpi=$2 lane=$4
    local xvfb=(xvfb-run -a -n $((100 + 10 * lane)) -s "-screen 0 ${3}x24")
    case $kind in
    window) "${xvfb[@]}" tests/windows/window_under_wine.sh "$window" "$cli" "$dpi" ;;
    parcel) "${xvfb[@]}" tests/windows/parcel_under_wine.sh "$window" "$cli" "$dpi" ;;
    grid) "${xvfb[@]}" tests/windows/grid_under_wine.sh "$window" "$cli" ;;
    startup) "${xvfb[@]}" tests/windows/startup_failure_under_wine.sh "$probe" ;;
    import) "${xvfb[@]}" tests/windows/import_under_wine.sh "$window" "$cli" ;;
    esac
}

# run_lane N: its tests in order, under its own copy of the prefix; stops
# at the first failure.
run_lane() {
    local lane=$1 entry kind dpi screen began
    export WINEPREFIX=$work/prefix-$lane
    cp -a "$prepared" "$WINEPREFIX"
    for entry in ${lanes[lane]}; do
        IFS=: read -r kind dpi screen <<<"$entry"
        local name="$kind${dpi:+ at $dpi dpi}"
        began=$SECONDS
        run_test "$kind" "$dpi" "$screen" "$lane" || { echo "=== $name: failed (lane $((lane + 1)))"; return 1; }
        echo "=== $name: passed in $((SECONDS - began)) s (lane $((lane + 1)))"
    done
}

pids=()
for lane in "${!lanes[@]}"; do
    run_lane "$lane" >"$work/lane-$lane.log" 2>&1 &
    pids+=($!)
done
failed=0
for lane in "${!lanes[@]}"; do
    wait "${pids[lane]}" || failed=1
    cat "$work/lane-$lane.log"
done
exit $failed
