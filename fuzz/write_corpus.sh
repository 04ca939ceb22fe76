#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into fuzz/corpus/. The seeds are files the
# readers meet: complete files, the shorter files of older versions that end at a group
# boundary, files ending inside a group, other line ends, damaged values and plain junk.
# Run it again after changing a seed here; the fuzz script never changes the committed files.
# The composition file's seeds (corpus/composition_file) are not written here: they are files
# the program's own writer wrote (one figure, every kind of step, no step), committed as they are.
set -euo pipefail
cd "$(dirname "$0")"
par=corpus/parameter_file
def=corpus/definitions_file
rm -rf "$par" "$def"
mkdir -p "$par" "$def"

# Joins the arguments into a file with CR LF after each line.
crlf() { printf '%s\r\n' "${@:2}" >"$1"; }
# The first n lines (CR LF ended) of a file.
firstLines() { head -c "$(head -n "$2" "$1" | wc -c)" "$1" >"$3"; }
# Deterministic junk: n bytes of a linear congruential sequence.
junk() {
    LC_ALL=C awk -v n="$2" -v seed="$3" 'BEGIN {
        x = seed
        for (i = 0; i < n; i++) { x = (x * 1103515245 + 12345) % 2147483648; printf "%c", int(x / 65536) % 256 }
    }' >"$1"
}

# --- Parameter files -------------------------------------------------------------------------

full=(
    1000 3 1000 2 1 1 1 1 0 0 0.5 0            # 1-12: amplitudes, frequencies, powers, angles
    " 65535" " 0"                              # 13-14: current and background colour
    1 1 0 0 1 100 1                            # 15-21: radii, offsets, pen size, step, times
    1 1 1 1 1                                  # 22-26: spiral factors, pen style value
    0 0                                        # 27-28: pen mode, pen style
    -1 255 0 0 1                               # 29-33: red, mirrored
    255 0 -12.5 20 87                          # 34-38: green
    0 255 50 200 17                            # 39-43: blue
    0 16777215                                 # 44-45: pattern, ink
    0 0 1 1 0 0                                # 46-51: vorta and combine texts
    0 1 0 1 0 2 0 1 0 0                        # 52-61: option boxes
    " 3" " 1" " 1"                             # 62-64: twisting effect and centre
    " 2" " 2" " .5" " .5" " 1" " 1" " 1" " 1" " 1" " 1"  # 65-74: factors
    " 255" " 255" " 0" " 0" " 0" " 255" "-.25" " 10" " 128" " 128" " 1" " 0"  # 75-86
    " 15" " 15" " 1"                           # 87-89: background painting steps
)
crlf "$par/full.par" "${full[@]}"
crlf "$par/note.par" "${full[@]}" "Drawn with Auto Clean off" "ignored"
for n in 14 21 22 28 33 43 45 58 61 74 86; do
    firstLines "$par/full.par" "$n" "$par/lines_$n.par"
done
tr -d '\r' <"$par/full.par" >"$par/lf_ends.par"
tr '\n' '\r' <"$par/lf_ends.par" | head -c -1 >"$par/cr_ends.par"

damaged=("${full[@]}")
damaged[0]='1000<'
damaged[1]='3/4'
damaged[2]='2,5E3'
damaged[3]=$'caf\xe9'
damaged[12]='1e400'
damaged[13]='-2147483649'
damaged[26]='-1'
damaged[27]='500'
damaged[28]='-40000'
damaged[29]='32767.5'
damaged[30]='1D39'
damaged[33]='-0.5'
damaged[43]='7'
damaged[51]='3'
damaged[52]='-0'
damaged[61]='99999'
damaged[62]='-3.4028236E+38'
damaged[88]='  -   1 2 e 3'
crlf "$par/damaged.par" "${damaged[@]}"
# Long lines: a field text of 40000 characters and a number of 400 digits.
long=("${full[@]}")
long[0]=$(printf '9%.0s' $(seq 40000))
long[28]=-$(printf '7%.0s' $(seq 400))
crlf "$par/long_lines.par" "${long[@]}"
: >"$par/empty.par"
printf '\r\n%.0s' $(seq 89) >"$par/blank.par"
junk "$par/junk.bin" 600 1

# --- Definitions files -----------------------------------------------------------------------

cp ../data/vortadef.txt "$def/vortadef.txt"
sed -e '1s/^255/10/' -e '3s/^0/-12.5/' -e '15s/^0/87/' -e '16s/^0/200/' \
    -e '19s/^0/8421504/' -e '22s/^1/3/' -e '23s/^1 /0 /' -e '26s/^ /3 /' -e '27s/^0/12/' \
    -e '28s/^0/110/' -e '29s/^ /500 /' -e '30s/^0.8/10000/' -e '31s/^0/-300/' \
    -e '32s/^0/8000/' -e '33s/^0/1500.5/' -e '34s/^250/0/' -e '36s/^1/0,75/' \
    -e '39s/^0.12/-0.12/' -e '40s/^2/-2/' -e '41s/^7003/-7003/' -e '42s/^0/1/' \
    -e '43s/^0/255/' -e '44s/^0/3/' -e "45s/^xdg-open/kate --new/" \
    "$def/vortadef.txt" >"$def/changed.txt"
sed -e '22s/^1/2/' -e '23s/^1//' -e '24s/^100/250,5/' -e '25s/^1/0/' -e '30s/^0.8/0,5/' \
    -e '32s/^0/0.75/' -e '35s/^250/0/' -e '39s/^0.12/0,25/' -e '42s/^0/2/' -e '44s/^0/5/' \
    -e "45s/^xdg-open/my editor's/" \
    "$def/vortadef.txt" >"$def/fractions.txt"
sed -e '1s/^255/99999/' -e '3s/^0/1e39/' -e '16s/^0/-32769/' -e '19s/^0/2147483648/' \
    -e '22s/^1/-1/' -e '24s/^100/1e10/' -e '26s/^ /32767 /' -e '27s/^0/16.6/' \
    -e '30s/^0.8/-5/' -e '31s/^0/1e9/' -e '32s/^0/491506/' -e '36s/^1/1e39/' \
    -e '40s/^2/-40000/' -e '44s/^0/1.5/' \
    "$def/vortadef.txt" >"$def/damaged.txt"
# Long texts: a step size of 32767 characters (the longest taken) and an editor of 32768.
sed -e "24s/^100/1$(printf 'x%.0s' $(seq 32766))/" -e "45s/^xdg-open/$(printf 'x%.0s' $(seq 32768))/" \
    "$def/vortadef.txt" >"$def/long_texts.txt"
for n in 15 23 30; do
    firstLines "$def/vortadef.txt" "$n" "$def/lines_$n.txt"
done
tr -d '\r' <"$def/vortadef.txt" >"$def/lf_ends.txt"
: >"$def/empty.txt"
junk "$def/junk.bin" 600 7
