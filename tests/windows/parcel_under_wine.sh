#!/usr/bin/env bash
# The parcel dialog of the native window under Wine on a real X server with
# a window manager, driven by real input events from xdotool as a user
# drives it:
#  - the sample opened, its eight records picked, "Рассчет", "Участок…";
#    two title lines, a surveyor, Mt 0.1 and a date typed; each of the five
#    formats saved through the save dialog under a name without a suffix
#    (the filter chosen gives it), each file byte for byte what
#    geocalc-cli.exe parcel writes with the same options;
#  - 160 points of a point text file, a drawing of three sheets: saved as
#    the command line names them (plan.svg, plan-2.svg ...), each sheet
#    byte for byte the command line's;
# and each drawing printed through the print dialog to CUPS's PDF printer,
# the default printer: a page a sheet, on A4, the catalogue and the
# area line on the first, its frame at its true size (±0.5 mm).
#
#   xvfb-run -a tests/windows/parcel_under_wine.sh build/windows/src/win32/geocalc.exe build/windows/src/geocalc-cli.exe [DPI]
source "$(dirname "$0")/wine_session.sh"
cp samples/pts.dat samples/field.csv "$work/"
pdfs=~/PDF
lpstat -d 2>/dev/null | grep -q 'destination: PDF' ||
    fail "CUPS's PDF printer is not the default printer (the test command sets it up)"

# open_parcel TABLE RECORDS: the program started on TABLE, its first RECORDS
# records picked, "Рассчет", "Участок…"; sets `dialog`.
open_parcel() {
    "$wine" "$window_exe" "$(windows_path "$work/$1")" >/dev/null 2>&1 &
    if [[ $1 != *.dat ]]; then  # a point file: its import preview, opened as it shows
        local preview
        preview=$(wait_for '^Импорт точек$') || fail "no import preview for $1"
        xdotool windowactivate --sync "$preview"; sleep 1
        keys Return
    fi
    main=$(wait_for '^расчет геоданных$') || fail "the window did not appear for $1"
    xdotool windowactivate --sync "$main"; sleep 1
    keys Tab
    local picks=(ctrl+Return)
    for ((record = 2; record <= $2; record++)); do picks+=(Down ctrl+Return); done
    xdotool key --delay 40 "${picks[@]}"; sleep 0.5
    keys ctrl+Tab Tab Tab Tab space  # ListBox1, "Очистить", "Удалить", "Рассчет"
    keys Tab space                   # "Участок…"
    dialog=$(wait_for '^Участок$') || fail "no parcel dialog for $1"
    xdotool windowactivate --sync "$dialog"; sleep 1
}

# save_as NAME FILTER: "Сохранить…" (focused) and the save dialog, moved
# down FILTER filters from the one it shows, NAME typed without a suffix.
save_as() {
    keys space
    wait_for '^Save As$|^Сохранить как$' >/dev/null || fail "no save dialog for $1"
    for ((k = 0; k < $2; k++)); do keys Tab Down shift+Tab; done  # the file types, back to the name
    type_text "$(windows_path "$work/$1")"
    keys Return
}

# wait_for_file FILE
wait_for_file() {
    for _ in $(seq 40); do [[ -s $1 ]] && break; sleep 0.25; done
    [[ -s $1 ]] || fail "$(basename "$1") was not saved: $(ls "$work")"
}

# print_drawing SHEETS TEXT SVG: "Печать…" (focused) and the print dialog;
# the PDF the printer makes has SHEETS pages on A4, the catalogue's heading
# and the area line of the statement TEXT on its first, and its frame as
# large as the drawing SVG's.
print_drawing() {
    mkdir -p "$pdfs"
    local before pdf= printed area catalogue
    before=$(ls "$pdfs" | wc -l)
    keys space
    wait_for '^Print$|^Печать$' >/dev/null || fail "no print dialog"
    keys Return
    for _ in $(seq 160); do
        [[ $(ls "$pdfs" | wc -l) -gt $before ]] && break
        sleep 0.25
    done
    pdf=$(ls -t "$pdfs"/*.pdf 2>/dev/null | head -n1 || true)
    [[ $(ls "$pdfs" | wc -l) -gt $before && -n $pdf ]] || fail "nothing printed to $pdfs"
    sleep 1  # written whole
    pdfinfo "$pdf" | grep -q "^Pages: *$1\$" || fail "the print is not $1 pages: $(pdfinfo "$pdf")"
    pdfinfo "$pdf" | grep -q '(A4)' || fail "the print is not on A4: $(pdfinfo "$pdf")"
    printed=$(pdftotext -f 1 -l 1 "$pdf" -)
    area=$(grep -m1 -E '^(Area|Площадь):' "$2")
    grep -qF "$area" <<<"$printed" || fail "the print lacks '$area'"
    catalogue=$(grep -m1 -E '^(Catalogue|Каталог)' "$2")
    grep -qF "$catalogue" <<<"$printed" || fail "the print lacks '$catalogue'"
    # The frame's outer edges, from the first page rendered at 254 dpi (a
    # pixel a tenth of a millimetre), against the frame the saved drawing
    # gives (its corners and its line's half width each side).
    rm -f "$work"/page*.pgm
    pdftoppm -r 254 -gray -f 1 -l 1 "$pdf" "$work/page"
    python3 - "$work"/page*.pgm "$3" <<'EOF' || fail "the frame is not printed at its true size"
import re, sys
frame = re.search(r'<polygon id="frame"[^>]*stroke-width="([0-9.]+)"[^>]*points="([^"]+)"',
                  open(sys.argv[2], encoding='utf-8').read())
line = float(frame.group(1))
corners = [tuple(map(float, p.split(','))) for p in frame.group(2).split()]
expected = sorted([max(x for x, _ in corners) - min(x for x, _ in corners) + line,
                   max(y for _, y in corners) - min(y for _, y in corners) + line])
data = open(sys.argv[1], 'rb').read()
fields = data.split(maxsplit=4)
width, height = int(fields[1]), int(fields[2])
pixels = fields[4]
rows = [y for y in range(height) if min(pixels[y * width:(y + 1) * width]) < 128]
columns = [x for x in range(width) if min(pixels[x::width][:height]) < 128]
box = sorted([(columns[-1] - columns[0] + 1) / 10, (rows[-1] - rows[0] + 1) / 10])
print(f"frame {box[1]} x {box[0]} mm, drawn {expected[1]} x {expected[0]} mm")
sys.exit(0 if all(abs(b - e) <= 0.5 for b, e in zip(box, expected)) else 1)
EOF
    xdotool windowactivate --sync "$dialog"; sleep 0.5
}

# The sample: the title first (Enter starts its second line, Tab goes on),
# every format saved.
open_parcel pts.dat 8
paste "Участок 5"
keys Return
paste "ул. Мира, 1"
keys Tab
paste "Иванов И. И."
keys Tab Tab                     # past the coordinate system
type_text "0.1"
keys Tab Tab                     # past the decimals
keys ctrl+a
type_text "2026-12-10"
keys Tab Tab Tab                 # past the paper and the scale, to "Сохранить…"
options=(--title "Участок 5" --title "ул. Мира, 1" --surveyor "Иванов И. И." --mt 0.1 --date 2026-12-10)
filter=0
for format in svg dxf csv txt json; do
    save_as "plan-$format" $((filter > 0))
    wait_for_file "$work/plan-$format.$format"
    cli_format=$format; [[ $format == txt ]] && cli_format=text
    "$wine" "$cli_exe" parcel --format "$cli_format" -o "$(windows_path "$work/cli.$format")" \
        "${options[@]}" "$(windows_path "$work/pts.dat")" 1-8
    cmp "$work/plan-$format.$format" "$work/cli.$format" ||
        fail "the $format saved differs from geocalc-cli.exe parcel"
    xdotool windowactivate --sync "$dialog"; sleep 0.5
    filter=$((filter + 1))
done
keys Tab                         # "Печать…"
print_drawing 1 "$work/cli.txt" "$work/plan-svg.svg"
keys Escape                      # closes the dialog: the window takes input again
for _ in $(seq 20); do xdotool search --onlyvisible --name '^Участок$' >/dev/null 2>&1 || break; sleep 0.25; done
xdotool search --onlyvisible --name '^Участок$' >/dev/null 2>&1 && fail "Esc did not close the dialog"
close_program

# A drawing of three sheets, saved and printed whole.
open_parcel field.csv 160
keys Tab Tab Tab Tab Tab ctrl+a  # past the title, surveyor, coordinate system, Mt and decimals
type_text "2026-12-10"
keys Tab Tab Tab                 # past the paper and the scale, to "Сохранить…"
save_as field 0
wait_for_file "$work/field-3.svg"
"$wine" "$cli_exe" parcel --format svg --date 2026-12-10 -o "$(windows_path "$work/cli-field.svg")" \
    "$(windows_path "$work/field.csv")" 1-160
"$wine" "$cli_exe" parcel --date 2026-12-10 -o "$(windows_path "$work/cli-field.txt")" \
    "$(windows_path "$work/field.csv")" 1-160
for sheet in "" -2 -3; do
    cmp "$work/field$sheet.svg" "$work/cli-field$sheet.svg" || fail "sheet field$sheet.svg differs from geocalc-cli.exe's"
done
[[ ! -e $work/field-4.svg ]] || fail "more than three sheets saved"
xdotool windowactivate --sync "$dialog"; sleep 0.5
keys Tab                         # "Печать…"
print_drawing 3 "$work/cli-field.txt" "$work/field.svg"
close_program
echo "parcel dialog test at $dpi dpi: passed"
