# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the measuring scripts that give a figure of carovana against its floor, a bare Qt
# program doing the least the same work needs (bench/floors/): both are measured in turns, pair
# after pair in one sitting, so that whatever else loads the machine weighs on both alike.

# The load average over 1, 5 and 15 minutes, and the cores it is shared by.
load_average() { echo "$(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"; }

# The median (the lower of the two middle ones for an even count), minimum and maximum of the
# numbers on standard input, one a line.
median_min_max() { sort -g | awk '{ f[NR] = $1 } END { print f[int((NR + 1) / 2)], f[1], f[NR] }'; }

# NAME UNIT FORMAT FILE: FILE holds one pair a line, carovana's figure then the floor's; prints the
# median and range of each, and of the ratios carovana / floor of the pairs.
pairs_summary() {
    local name=$1 unit=$2 format=$3 file=$4 program floor ratio
    program=$(cut -d' ' -f1 "$file" | median_min_max)
    floor=$(cut -d' ' -f2 "$file" | median_min_max)
    ratio=$(awk '{ if ($2 > 0) print $1 / $2; else print "inf" }' "$file" | median_min_max)
    awk -v name="$name" -v unit="$unit" -v fmt="$format" -v p="$program" -v f="$floor" -v r="$ratio" \
        -v n="$(wc -l <"$file")" 'BEGIN {
        split(p, a, " "); split(f, b, " "); split(r, c, " ")
        printf "  %s: carovana median " fmt " %s (" fmt " to " fmt "), floor median " fmt " %s (" fmt " to " fmt ")\n",
               name, a[1], unit, a[2], a[3], b[1], unit, b[2], b[3]
        printf "  %s: carovana / floor, median of the %d pairs %.2f (%.2f to %.2f)\n", name, n, c[1], c[2], c[3]
    }'
}
