#!/usr/bin/env bash
# Installs the Debian package in a fresh Debian 12 and plays it there, as a player's machine
# would: a minimal root file system made by debootstrap (no source tree, no build), /proc mounted
# (the game finds its data and module through /proc/self/exe), then
#   apt-get install ./tinct_*.deb         (its dependencies from the archive, no recommends)
#   tinct --version
#   a headless script that plays level 1 to its end, in the player's own data folder
#   tinct --headless --demo-feed, whose script settles until the sample feed has arrived
#   apt-get remove, then purge: the game's files are gone, the player's data folder is untouched.
# The archive is the one this machine's apt already uses for bookworm's main.
#   scripts/fresh-install-check.sh build/package/tinct_0.1.0_amd64.deb   (as root; make
#   fresh-install-check builds the package first). The root stays in build/fresh-install/root
#   until the next run; debootstrap keeps its downloads in build/fresh-install/cache.
set -euo pipefail

fresh_name=fresh-install-check
fresh_work=$(realpath -m "$(dirname "${BASH_SOURCE[0]}")/../build/fresh-install")
. "$(dirname "${BASH_SOURCE[0]}")/fresh-root.sh"

[ $# -eq 1 ] && [ -f "$1" ] || fail "usage: $0 PACKAGE.deb"
deb=$(realpath "$1")
version=$(dpkg-deb --field "$deb" Version)
started=$(date +%s)
work=$fresh_work

fresh_make_root
fresh_mount
[ ! -e "$root$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")" ] || fail "the source tree is in the root"

as_player() {
  # A Debian user's PATH: the game is in /usr/games.
  chroot --userspec=player:player "$root" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/home/player "$@"
}

echo "fresh-install-check: apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root sh -c "cd /tmp && apt-get install -y -qq --no-install-recommends ./$(basename "$deb")" >"$work/install.log" 2>&1 ||
  { tail -n 30 "$work/install.log"; fail "apt-get install failed"; }
in_root useradd --create-home player

said=$(as_player tinct --version)
[ "$said" = "tinct $version" ] || fail "tinct --version said '$said', not 'tinct $version'"
echo "fresh-install-check: $said"

# A first start: consent, play, the built-in player wins level 1, Continue pays and starts level 2.
cat >"$root/home/player/level.tinct" <<'SCRIPT'
wait 0.5
expect scene == MainMenu
press consent-toggle
wait 0.2
press accept
wait 2.5
expect prefs.Accepted == 1
press play
wait 1
expect scene == GamePlay
expect level.number == 1
solve
expect prefs.Level == 2
press continue
wait 4
expect level.number == 2
expect prefs.Diamonds == 50
SCRIPT
# The sample feed, served by the installed module from the installed assets; the progress of the
# run before is there.
cat >"$root/home/player/feed.tinct" <<'SCRIPT'
expect prefs.Level == 2
frames 1
settle
expect prefs.CPF == "true"
SCRIPT
in_root sh -c "chown player:player /home/player/*.tinct"

data=/home/player/.local/share/tinct
as_player tinct --headless --seed 1 --script /home/player/level.tinct >"$work/level.log" 2>&1 ||
  { cat "$work/level.log"; fail "the level script failed"; }
grep -q "scene: Splash loaded from /usr/share/tinct/scenes" "$root$data/tinct.log" ||
  fail "the scenes were not read from /usr/share/tinct/scenes"
echo "fresh-install-check: level 1 played and won; progress in $data"
as_player tinct --headless --demo-feed --script /home/player/feed.tinct >"$work/feed.log" 2>&1 ||
  { cat "$work/feed.log"; fail "the demo feed script failed"; }
grep -q "demo feed: serving /usr/share/tinct/assets/feed at" "$root$data/tinct.log" ||
  fail "the sample feed was not served from /usr/share/tinct/assets/feed"
echo "fresh-install-check: the sample feed served and settled"

# Every file of the data folder, with its contents' digest, before and after the game goes.
snapshot() { (cd "$root$data" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before=$(snapshot)
[ -n "$before" ] || fail "nothing in the player's data folder $data"
in_root apt-get remove -y -qq tinct >>"$work/install.log" 2>&1 || fail "apt-get remove failed"
in_root apt-get purge -y -qq tinct >>"$work/install.log" 2>&1 || fail "apt-get purge failed"
for gone in /usr/games/tinct /usr/share/tinct /usr/lib/tinct /usr/share/applications/com.tinct.game.desktop; do
  [ ! -e "$root$gone" ] || fail "$gone is still there after the package was removed"
done
[ "$(snapshot)" = "$before" ] || fail "the player's data folder changed when the package was removed"
echo "fresh-install-check: removed; the player's data folder is untouched ($(echo "$before" | wc -l) files)"

echo "fresh-install-check: passed in $(($(date +%s) - started)) s"
