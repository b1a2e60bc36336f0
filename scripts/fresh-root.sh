# shellcheck shell=bash
# A fresh Debian 12, as the fresh-system checks use it: a minimal root file system made by
# debootstrap from the archive this machine's apt already uses for bookworm's main, the kernel's
# file systems a program in it needs mounted, and commands run in it as its root user.
# Sourced by scripts/fresh-install-check.sh and scripts/fresh-web-check.sh, after they set
#   fresh_name   the check's name, the first word of each line it prints
#   fresh_work   its folder: the root is fresh_work/root, debootstrap's downloads fresh_work/cache
# Everything mounted in the root is unmounted when the check's shell exits, failed or not.

fail() {
  echo "$fresh_name: $*" >&2
  exit 1
}

say() { echo "$fresh_name: $*"; }

[ "$(id -u)" -eq 0 ] || fail "debootstrap, chroot and mount need root"
command -v debootstrap >/dev/null || fail "no debootstrap (scripts/deps.sh fresh-install installs it)"

fresh_suite=bookworm
root=$fresh_work/root
mkdir -p "$fresh_work/cache"

# The mount points under the root, deepest first.
fresh_mounts() {
  awk -v root="$root" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

# A process left running in the root (a server or a browser of a check that failed) would keep
# its mounts busy: each one whose root is this root is ended.
fresh_end_processes() {
  local proc pids=()
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && pids+=("${proc#/proc/}")
  done
  [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null || true
}

fresh_unmount() {
  local point
  if [ -n "$fresh_child" ]; then
    kill "$fresh_child" 2>/dev/null || true
    wait "$fresh_child" 2>/dev/null || true
  fi
  [ -d "$root" ] || return 0
  fresh_end_processes
  for point in $(fresh_mounts); do
    umount "$point" 2>/dev/null || umount --lazy "$point" ||
      echo "$fresh_name: could not unmount $point" >&2
  done
}

# Runs a command as a child the shell waits for, so that a signal to the check ends the check
# at once (its exit then ends what runs in the root and unmounts) rather than after the command.
fresh_child=""
fresh_run() {
  local status=0
  "$@" &
  fresh_child=$!
  wait "$fresh_child" || status=$?
  fresh_child=""
  return "$status"
}

# Makes the root anew (the one of the run before is removed first).
fresh_make_root() {
  local mirror
  trap fresh_unmount EXIT
  trap 'exit 130' INT TERM
  fresh_unmount
  [ -z "$(fresh_mounts)" ] || fail "something is still mounted under $root"
  rm -rf --one-file-system "$root"

  mirror=$(apt-get indextargets --format '$(SITE)' "Codename: $fresh_suite" 'Component: main' \
    'Created-By: Packages' | head -n 1)
  [ -n "$mirror" ] || fail "this machine's apt sources name no archive for $fresh_suite main"

  say "a minimal $fresh_suite root from $mirror"
  fresh_run debootstrap --variant=minbase --cache-dir="$fresh_work/cache" "$fresh_suite" "$root" "$mirror" \
    >"$fresh_work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$fresh_work/debootstrap.log"; fail "debootstrap failed (log: $fresh_work/debootstrap.log)"; }
  # This machine's network as the root's: its resolver, and the certificate authorities of its
  # own site (Debian's place for them), which ca-certificates adds to the root's trust when it is
  # installed there, so https reaches what it reaches here.
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  if [ -d /usr/local/share/ca-certificates ]; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
  fi
}

# /proc (a program finds itself through /proc/self/exe); with "devices" also this machine's /dev
# (its device nodes, not its mounts), a shared-memory /dev/shm of the root's own and a read-only
# /sys, which a browser needs.
fresh_mount() {
  mount -t proc proc "$root/proc"
  if [ "${1:-}" = devices ]; then
    mount --bind /dev "$root/dev"
    mount --make-private "$root/dev"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" 2>/dev/null || true
    mount -t sysfs -o ro sysfs "$root/sys" 2>/dev/null ||
      { mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys" && mount -o remount,bind,ro "$root/sys"; }
  fi
}

# A command as the root's own root user, with a login's bare environment.
in_root() {
  chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive "$@"
}
