#!/usr/bin/env bash
# The parcel dialog of the native window under Wine on a real X server with
# a window manager, driven by real input events from xdotool as a user
# drives it: the sample opened, its eight records picked, "Рассчет",
# "Участок…"; two title lines, a surveyor, Mt 0.1 and a date typed; each of
# the five formats saved through the save dialog under a name without a
# suffix (the filter chosen gives it), each file byte for byte what
# geocalc-cli.exe parcel writes with the same options; then the drawing
# printed through the print dialog to the CUPS PDF printer (when there is
# one): one A4 page, the catalogue and the area line on it, and the frame
# at its true size (±0.5 mm).
#
#   xvfb-run -a tests/windows/parcel_under_wine.sh build/windows/src/win32/geocalc.exe build/windows/src/geocalc-cli.exe [DPI]
source "$(dirname "$0")/wine_session.sh"
cp samples/pts.dat "$work/pts.dat"

"$wine" "$window_exe" "$(windows_path "$work/pts.dat")" >/dev/null 2>&1 &
main=$(wait_for '^расчет геоданных$') || fail "the window did not appear"
xdotool windowactivate --sync "$main"; sleep 1
keys Tab
for record in 1 2 3 4 5 6 7 8; do
    [[ $record -gt 1 ]] && keys Down
    keys ctrl+Return
done
keys ctrl+Tab Tab Tab Tab space  # ListBox1, "Очистить", "Удалить", "Рассчет"
keys Tab space                   # "Участок…"
dialog=$(wait_for '^Участок$') || fail "no parcel dialog"
xdotool windowactivate --sync "$dialog"; sleep 1

# The title first: Enter starts its second line, Tab goes on.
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
keys Tab                         # "Сохранить…"

options=(--title "Участок 5" --title "ул. Мира, 1" --surveyor "Иванов И. И." --mt 0.1 --date 2026-12-10)
filter=0
for format in svg dxf csv txt json; do
    keys space
    wait_for '^Save As$|^Сохранить как$' >/dev/null || fail "no save dialog for $format"
    if ((filter > 0)); then keys Tab Down shift+Tab; fi  # the next filter, back to the name
    type_text "$(windows_path "$work/plan-$format")"
    keys Return
    for _ in $(seq 40); do [[ -s $work/plan-$format.$format ]] && break; sleep 0.25; done
    [[ -s $work/plan-$format.$format ]] || fail "plan-$format.$format was not saved: $(ls "$work")"
    cli_format=$format; [[ $format == txt ]] && cli_format=text
    "$wine" "$cli_exe" parcel --format "$cli_format" -o "$(windows_path "$work/cli.$format")" \
        "${options[@]}" "$(windows_path "$work/pts.dat")" 1-8
    cmp "$work/plan-$format.$format" "$work/cli.$format" ||
        fail "the $format saved differs from geocalc-cli.exe parcel"
    xdotool windowactivate --sync "$dialog"; sleep 0.5
    filter=$((filter + 1))
done

# Printing, where a CUPS PDF printer is the default: its files land in ~/PDF.
if lpstat -d 2>/dev/null | grep -q 'destination: PDF'; then
    pdfs=~/PDF
    mkdir -p "$pdfs"
    before=$(ls "$pdfs" | wc -l)
    keys Tab space               # "Печать…"
    wait_for '^Print$|^Печать$' >/dev/null || fail "no print dialog"
    keys Return
    pdf=
    for _ in $(seq 120); do
        pdf=$(ls -t "$pdfs"/*.pdf 2>/dev/null | head -n1 || true)
        [[ $(ls "$pdfs" | wc -l) -gt $before && -n $pdf ]] && break
        sleep 0.25
    done
    [[ $(ls "$pdfs" | wc -l) -gt $before ]] || fail "nothing printed to $pdfs"
    sleep 1  # written whole
    pdfinfo "$pdf" | grep -q '^Pages: *1$' || fail "the print is not one page: $(pdfinfo "$pdf")"
    pdfinfo "$pdf" | grep -q '(A4)' || fail "the print is not on A4: $(pdfinfo "$pdf")"
    printed=$(pdftotext "$pdf" -)
    area=$(grep -m1 -E '^(Area|Площадь):' "$work/cli.txt")
    grep -qF "$area" <<<"$printed" || fail "the print lacks '$area'"
    catalogue=$(head -n1 "$work/cli.txt")
    grep -qF "$catalogue" <<<"$printed" || fail "the print lacks '$catalogue'"
    # The frame's outer edges, from the page rendered at 254 dpi (a pixel a
    # tenth of a millimetre), against the frame the saved drawing gives
    # (its corners and its line's half width each side).
    pdftoppm -r 254 -gray "$pdf" "$work/page"
    python3 - "$work"/page*.pgm "$work/plan-svg.svg" <<'EOF' || fail "the frame is not printed at its true size"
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
fi

keys Escape                      # closes the dialog: the window takes input again
for _ in $(seq 20); do xdotool search --onlyvisible --name '^Участок$' >/dev/null 2>&1 || break; sleep 0.25; done
xdotool search --onlyvisible --name '^Участок$' >/dev/null 2>&1 && fail "Esc did not close the dialog"
echo "parcel dialog test at $dpi dpi: passed"
