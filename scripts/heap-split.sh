#!/bin/sh
# The heap at its highest, split by the part of the game (or the library) that holds it.
# Runs the program under heaptrack with the arguments given, e.g.
#   scripts/heap-split.sh build/holdout --headless --bot 1 --seed 3
#   xvfb-run -a -s "-screen 0 1280x720x24" scripts/heap-split.sh build/holdout --bot 1 --seed 3 --frames 3000
# and prints the bytes live at the heap's peak by part, then the biggest call sites. A block
# allocated inside a call into the GL driver or the window system (frames without symbols below
# the game's last frame) counts as the driver's, not the game's. Needs heaptrack (apt-get install
# heaptrack); not part of ./test.sh. HEAP_SPLIT_KEEP=DIR keeps the recording there.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAM [ARGS...]" >&2
    exit 2
fi
command -v heaptrack >/dev/null && command -v heaptrack_print >/dev/null || {
    echo "heap-split: heaptrack is not installed (apt-get install heaptrack)" >&2
    exit 2
}

dir=${HEAP_SPLIT_KEEP:-$(mktemp -d)}
mkdir -p "$dir"
[ -n "${HEAP_SPLIT_KEEP:-}" ] || trap 'rm -rf "$dir"' EXIT

heaptrack -o "$dir/run" "$@" >"$dir/run.log" 2>&1 || echo "heap-split: the program ended with $? (log: $dir/run.log)" >&2
recording=$(ls "$dir"/run.*zst "$dir"/run.*gz 2>/dev/null | head -n 1)
[ -n "$recording" ] || { echo "heap-split: heaptrack wrote nothing; see $dir/run.log" >&2; exit 1; }
heaptrack_print -f "$recording" --print-peaks 0 --print-allocators 0 --print-temporary 0 \
    --flamegraph-cost-type peak -F "$dir/peak.stacks" >"$dir/print.log" 2>&1
grep -E "peak heap memory|peak RSS" "$dir/print.log" || true

perl -e '
use strict; use warnings;
# A frame of the game: a holdout:: name, or a function in one of its source files (UpperCamel.cpp).
sub game { my $f = shift; return $f =~ /holdout::/ || $f =~ /\([A-Z][A-Za-z0-9]*\.(cpp|h)\)$/; }
my @parts = (
    [qr/SoundRecipe|SoundClip|GameSounds|AudioSystem|SoundSource|OpenALDevice/, "sound clips"],
    [qr/Font|Glyph/, "fonts and glyph atlases"],
    [qr/RenderBackend|Renderer|GpuCache|SceneryBatches|Mesh::|MeshPart|Material|Texture|Icons|Screenshot|LineDrawable|Draw2D|Shaders/, "meshes, textures, drawing (CPU side)"],
    [qr/NavMesh|NavGeometry|NavigationWorld|AgentCrowd|DetourMesh|NavAgent/, "navigation (game side)"],
    [qr/WorldImpl|PhysicsWorld|Collider|RigidBody|CharacterMover|WorldEntries|TriggerTracker/, "physics (game side)"],
    [qr/Animation|KeyCurve/, "animation"],
    [qr/SceneData|DataFile|TemplateLibrary|TemplateValues|nlohmann/, "scene data and templates"],
    [qr/SceneObject|Component|Engine::|Transform|SlotTable|Routine|clone/, "scene objects and components"],
);
my (%by, %site, $total);
while (my $line = <>) {
    chomp $line;
    next unless $line =~ /^(.*)\s(\d+)$/;
    my ($stack, $bytes) = ($1, $2);
    $total += $bytes;
    my @f = split /;/, $stack;
    my $last = -1;
    for my $i (0 .. $#f) { $last = $i if game($f[$i]); }
    my @inner = $last >= 0 ? @f[$last + 1 .. $#f] : @f;
    my $part;
    if (grep { /\bbt[A-Z]|libLinearMath|libBullet/ } @inner) { $part = "Bullet"; }
    elsif (grep { /\brc[A-Z]/ } @inner) { $part = "Recast (navigation build)"; }
    elsif (grep { /\bdt[A-Z]/ } @inner) { $part = "Detour (navigation mesh, crowd)"; }
    elsif ($last < 0) { $part = "outside the game (library start-up, driver threads)"; }
    elsif (grep { /^0x|^_?gl[A-Z]|^egl|SDL_|^_?X[A-Z]|xcb_|llvm|LLVM|_mesa|^dri|pthread_create/ } @inner) {
        $part = "GL driver and window system (called by the game)";
    } else {
        FRAME: for my $i (reverse 0 .. $last) {
            next unless game($f[$i]);
            for my $p (@parts) { if ($f[$i] =~ $p->[0]) { $part = $p->[1]; last FRAME; } }
        }
        $part //= "other game code";
    }
    $by{$part} += $bytes;
    # The call site: the innermost frame of the game (or the outermost one when there is none).
    my $where = $last >= 0 ? $f[$last] : ($f[0] // "?");
    $where =~ s/\(.*\)\s*\(/(/; # the signature off, the file kept
    $site{"$part | $where"} += $bytes;
}
$total ||= 1;
printf "heap at its peak: %.1f MB\n", $total / 1048576;
for my $p (sort { $by{$b} <=> $by{$a} } keys %by) {
    printf "  %7.2f MB %5.1f%%  %s\n", $by{$p} / 1048576, 100 * $by{$p} / $total, $p;
}
print "biggest call sites:\n";
my $n = 0;
for my $s (sort { $site{$b} <=> $site{$a} } keys %site) {
    last if ++$n > 25;
    printf "  %7.2f MB  %s\n", $site{$s} / 1048576, $s;
}
' "$dir/peak.stacks"
