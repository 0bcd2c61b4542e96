#!/usr/bin/env bash
# The import preview of the native window under Wine on a real X server
# with a window manager (run by xvfb-run; openbox is started here), driven
# by real input events from xdotool as a user drives it:
#  - a headerless export that writes the easting first, named on the
#    command line: the preview shows it before any working copy is made;
#    Esc cancels (no working copy), the program goes on;
#  - opened again through the open dialog: in the role boxes, column 2 made
#    "Y (восток)" and column 3 "X (север)" by their first letters; Enter
#    opens;
#  - the three points picked, "Рассчет", "Сохранить": the file saved byte
#    for byte what `geocalc-cli.exe traverse --columns name,y,x,h` writes.
#
#   xvfb-run -a tests/windows/import_under_wine.sh build/windows/src/win32/geocalc.exe build/windows/src/geocalc-cli.exe
source "$(dirname "$0")/wine_session.sh"
printf 'A1 2310456.78 6171234.56 12.3\r\nA2 2310587.00 6171398.10 12.4\r\nA3 2310810.05 6171512.90 12.1\r\n' \
    >"$work/export.txt"

"$wine" "$window_exe" "$(windows_path "$work/export.txt")" >/dev/null 2>&1 &
preview=$(wait_for '^Импорт точек$') || fail "no import preview for a point file named at start"
xdotool windowactivate --sync "$preview"; sleep 1
keys Escape
for _ in $(seq 20); do xdotool search --onlyvisible --name '^Импорт точек$' >/dev/null 2>&1 || break; sleep 0.25; done
[[ ! -e $work/export.dbf ]] || fail "a cancelled preview made the working copy"
main=$(wait_for '^расчет геоданных$') || fail "the window did not go on"

xdotool windowactivate --sync "$main"; sleep 0.5
keys space  # "Открыть таблицу"
wait_for '^Open$|^Открыть$' >/dev/null || fail "no open dialog"
type_text "$(windows_path "$work/export.txt")"
keys Return
preview=$(wait_for '^Импорт точек$') || fail "no import preview through the open dialog"
xdotool windowactivate --sync "$preview"; sleep 1
keys Tab Tab Tab  # from "Открыть" past "Отмена" to column 1's role box, then column 2's
keys y            # "Y (восток)"
keys Tab x        # column 3: "X (север)"
keys Return
for _ in $(seq 40); do [[ -s $work/export.dbf ]] && break; sleep 0.25; done
[[ -s $work/export.dbf ]] || fail "the preview did not open the file"

xdotool windowactivate --sync "$main"; sleep 0.5
keys Tab
xdotool key --delay 60 ctrl+Return Down ctrl+Return Down ctrl+Return; sleep 0.5
keys ctrl+Tab Tab Tab Tab space  # ListBox1, "Очистить", "Удалить", "Рассчет"
keys Tab Tab Tab Tab Tab space   # "Участок…", the lists, "Сохранить"
wait_for '^Save As$|^Сохранить как$' >/dev/null || fail "no save dialog"
type_text "$(windows_path "$work/results.txt")"
keys Return
for _ in $(seq 40); do [[ -s $work/results.txt ]] && break; sleep 0.25; done
[[ -s $work/results.txt ]] || fail "no results file"
"$wine" "$cli_exe" traverse --columns name,y,x,h -o "$(windows_path "$work/expected.txt")" \
    "$(windows_path "$work/export.txt")" 1 2 3
cmp "$work/results.txt" "$work/expected.txt" ||
    fail "the saved file differs from geocalc-cli.exe traverse --columns name,y,x,h"
grep -q '^A1 6171234.56 2310456.78 ' "$work/results.txt" || fail "X and Y were not read as set"
close_program
echo "import preview test under Wine: passed"
