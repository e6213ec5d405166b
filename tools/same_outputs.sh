#!/usr/bin/env bash
# tools/same_outputs.sh [BASE [LISTS [SEED]]] — do owezap-cli of this tree and of the
# commit BASE (default main) give the same bytes on many random debt lists?
#
# Builds owezap-cli of BASE once into ${TMPDIR:-/tmp}/owezap-same-outputs/COMMIT and of
# this tree into build/ (JOBS at a time, default 3), writes LISTS random lists
# (default 300) from SEED (default 1) with build/bin/owezap-random-lists, and runs
# on each, in a fresh folder and home of its own: accelerate, compare, amortize with
# the extra, amortize by snowball of one debt and the export of the listing,
# comparing standard output, standard error, exit code and the files written. Prints how many lists were compared and
# which differ, with the difference of the first (its list kept); exits 1 on any difference.
set -euo pipefail

base=${1:-main}
lists=${2:-300}
seed=${3:-1}
jobs=${JOBS:-3}
tree=$(git rev-parse --show-toplevel)
commit=$(git -C "$tree" rev-parse --verify "$base^{commit}")
cache=${TMPDIR:-/tmp}/owezap-same-outputs
baseDir=$cache/$commit

mkdir -p "$cache"
# Held shared while this run uses the build, alone while it makes it.
exec 8>"$baseDir.lock"
flock -s 8
if [ ! -x "$baseDir/build/bin/owezap-cli" ]; then
    flock 8
    if [ ! -x "$baseDir/build/bin/owezap-cli" ]; then
        echo "same_outputs: building owezap-cli of ${commit:0:12} in $baseDir"
        rm -rf "$baseDir/src"
        mkdir -p "$baseDir/src"
        git -C "$tree" archive "$commit" | tar -x -C "$baseDir/src"
        cmake -S "$baseDir/src" -B "$baseDir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$baseDir/build.log" 2>&1 &&
            cmake --build "$baseDir/build" -j "$jobs" --target owezap-cli >>"$baseDir/build.log" 2>&1 ||
            { echo "same_outputs: the build of $base failed; see $baseDir/build.log"; exit 1; }
    fi
    flock -s 8
fi
touch "$baseDir"
# Each commit's build takes some 170 MB: only the six used last are kept, and none
# that another run is using.
for old in $(ls -dt "$cache"/*/ | tail -n +7); do
    old=${old%/}
    [ "$old" = "$baseDir" ] || ( flock -n 9 && rm -rf "$old" ) 9>"$old.lock" || true
done
echo "same_outputs: building owezap-cli and owezap-random-lists of this tree in $tree/build"
cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$tree/build" -j "$jobs" --target owezap-cli owezap-random-lists >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/owezap-same-outputs-run.XXXXXX")
[ -n "${SAME_OUTPUTS_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
"$tree/build/bin/owezap-random-lists" "$work/lists" "$lists" "$seed"

# run.sh CLI OUT LIST: every output of one build on one list, into the folder OUT.
cat >"$work/run.sh" <<'EOF'
#!/usr/bin/env bash
cli=$1 out=$2 list=$3
mkdir -p "$out/home"
cp "$list.dbt" "$out/list.dbt"
extra=$(cat "$list.extra")
cd "$out"
run() {
    local name=$1; shift
    mkdir -p "$name"
    env -i PATH="$PATH" HOME="$out/home" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
        "$cli" "$@" >"$name/stdout" 2>"$name/stderr" </dev/null
    echo $? >"$name/exit"
}
run accelerate accelerate list.dbt --extra "$extra"
run compare compare list.dbt --extra "$extra"
run amortize amortize list.dbt --extra "$extra" --today 2026-04-03 --dir amortize
run snowball amortize list.dbt --method snowball --select 1 --today 2026-04-03 --dir snowball
run listing export list.dbt --extra "$extra" --kind listing-csv --today 2026-04-03 -o listing/listing.csv
rm -rf home list.dbt
EOF
chmod +x "$work/run.sh"

for list in "$work"/lists/*.dbt; do
    stem=$(basename "$list" .dbt)
    echo "$baseDir/build/bin/owezap-cli $work/base/$stem $work/lists/$stem"
    echo "$tree/build/bin/owezap-cli $work/tree/$stem $work/lists/$stem"
done | xargs -P "$jobs" -L 1 "$work/run.sh"

differ=()
for stem in $(ls "$work/lists" | sed -n 's/\.dbt$//p' | sort -V); do
    diff -r -q "$work/base/$stem" "$work/tree/$stem" >/dev/null || differ+=("$stem")
done

compared=$(ls "$work/lists" | grep -c '\.dbt$')
refused=$(cat "$work"/tree/*/accelerate/exit | grep -vc '^0$' || true)
if [ ${#differ[@]} -eq 0 ]; then
    echo "same_outputs: $compared lists (seed $seed; accelerate refused $refused) give the same outputs as ${commit:0:12}"
    exit 0
fi
echo "same_outputs: ${#differ[@]} of $compared lists (seed $seed) differ from ${commit:0:12}: ${differ[*]}"
first=${differ[0]}
cp "$work/lists/$first.dbt" "$cache/first-difference.dbt"
echo "--- $first (extra $(cat "$work/lists/$first.extra"); kept as $cache/first-difference.dbt):" \
     "${commit:0:12} against this tree ---"
diff -r -u "$work/base/$first" "$work/tree/$first" | head -60 || true
exit 1
