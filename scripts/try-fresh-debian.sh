#!/usr/bin/env bash
# Tries the README's commands on a brand-new Debian 12: a root folder made
# with debootstrap that holds only a C++ developer's usual tools (compilers,
# cmake, GoogleTest, git, sudo, ...), a fresh clone of the repository in it,
# and the command run there with CI=true, no terminal and no standard input,
# as CI runs it. Needs root and debootstrap (installed when missing).
#
# Usage: scripts/try-fresh-debian.sh [options] [-- ARGS for the command]
#   --as-user     run as the user "dev" (sudo without a password) instead of root
#   --run         run scripts/run.sh under Xvfb instead of scripts/test.sh; it
#                 is ended 20 seconds after the window appears, and the
#                 display is kept as DIR/run-window.xwd
#   --repo DIR    the repository to clone (default: the one this script is in);
#                 its checked-out branch is what gets tested
#   --dir DIR     where the roots live (default: /var/tmp/zw-fresh-debian); the
#                 base root is made once and kept, each run copies it anew
#   --keep        keep the run's root afterwards (DIR/run) to look into it
#   --bare        start from a root with only git and sudo, no compilers
# The output of the run goes to the terminal and to DIR/run.log.
set -euo pipefail

mode=test
as_user=0
keep=0
bare=0
repo=$(cd "$(dirname "$0")/.." && pwd)
dir=/var/tmp/zw-fresh-debian
while [ $# -gt 0 ]; do
    case $1 in
        --as-user) as_user=1 ;;
        --run) mode=run ;;
        --repo) repo=$(cd "$2" && pwd); shift ;;
        --dir) dir=$2; shift ;;
        --keep) keep=1 ;;
        --bare) bare=1 ;;
        --) shift; break ;;
        *) sed -n '2,/^set /{/^set /d;s/^# \{0,1\}//;p}' "$0" >&2; exit 2 ;;
    esac
    shift
done

if [ "$(id -u)" -ne 0 ]; then
    echo "$0: needs root (debootstrap, chroot, mounts)" >&2
    exit 1
fi
if ! command -v debootstrap >/dev/null 2>&1; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
fi

# The Debian mirror this machine's own package sources name, else
# debootstrap's default.
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
    grep -Eo 'https?://[^ ]*/debian/?( |$)' | grep -v security | head -n 1 | tr -d ' ' || true)
# What a new C++ developer's machine has before the project installs anything.
base_tools=(sudo git ca-certificates g++ make cmake googletest libgtest-dev libgmock-dev
            libbenchmark-dev clang-format clang-tidy cppcheck clangd bear gdb valgrind heaptrack)

base=$dir/base
if [ "$bare" -eq 1 ]; then
    base_tools=(sudo git ca-certificates)
    base=$dir/base-bare
fi
root=$dir/run
mkdir -p "$dir"

# Runs the command after the root folder $1 inside it: own mount and process
# namespaces, so that every mount and every process left over (a print
# server, an X server) goes away when the command ends.
in_root() {
    local r=$1
    shift
    cp -L /etc/resolv.conf "$r/etc/resolv.conf"
    # As on an installed machine, its own name resolves (sudo asks for it).
    grep -q "[[:space:]]$(hostname)\$" "$r/etc/hosts" 2>/dev/null ||
        echo "127.0.1.1 $(hostname)" >>"$r/etc/hosts"
    unshare --mount --pid --fork --kill-child --propagation private bash -c '
        r=$1; shift
        mount -t proc proc "$r/proc"
        mount -t sysfs sysfs "$r/sys"
        mount --rbind /dev "$r/dev"
        mount -t tmpfs tmpfs "$r/run"
        mount -t tmpfs tmpfs "$r/dev/shm"
        exec chroot "$r" "$@"' in_root "$r" "$@"
}

if [ ! -e "$base/.complete" ]; then
    rm -rf "$base"
    echo "== Making the base root $base (debootstrap, then the developer's tools)"
    debootstrap --variant=minbase bookworm "$base" ${mirror:+"$mirror"} >"$dir/debootstrap.log" 2>&1 ||
        { tail -20 "$dir/debootstrap.log" >&2; exit 1; }
    in_root "$base" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
        bash -c 'apt-get update -qq && apt-get install -y -qq --no-install-recommends "$@" >/dev/null &&
                 apt-get clean &&
                 useradd --create-home --shell /bin/bash dev &&
                 echo "dev ALL=(ALL) NOPASSWD: ALL" >/etc/sudoers.d/dev &&
                 chmod 440 /etc/sudoers.d/dev' base "${base_tools[@]}"
    touch "$base/.complete"
fi

echo "== Copying the base root to $root"
rm -rf "$root"
cp -a "$base" "$root"
if [ "$as_user" -eq 1 ]; then
    user=dev home=/home/dev
else
    user=root home=/root
fi
git clone -q "$repo" "$root$home/zettelwerk"
in_root "$root" chown -R "$user:$user" "$home/zettelwerk"
echo "== Cloned $(git -C "$repo" rev-parse --short HEAD) ($(git -C "$repo" rev-parse --abbrev-ref HEAD)) into $home/zettelwerk"

if [ "$mode" = test ]; then
    script="scripts/test.sh \"\$@\""
else
    # A virtual display first, as a desktop session would have; Xvfb comes
    # from the image only here, the command itself does not bring it.
    script='sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb x11-utils x11-apps >/dev/null 2>&1
        Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
        for _ in $(seq 50); do xdpyinfo -display :7 >/dev/null 2>&1 && break; sleep 0.1; done
        export DISPLAY=:7
        scripts/run.sh "$@" &
        pid=$!
        for _ in $(seq 6000); do
            if xwininfo -root -tree 2>/dev/null | grep -q "\"Zettelwerk 1\""; then
                echo "== The window \"Zettelwerk 1\" is on the display"; sleep 5
                xwd -root -silent >/tmp/run-window.xwd; sleep 15; kill $pid; wait $pid || true; exit 0
            fi
            kill -0 $pid 2>/dev/null || { wait $pid; exit $?; }
            sleep 0.1
        done
        echo "== No window within ten minutes" >&2; exit 1'
fi

echo "== Running scripts/$mode.sh as $user, CI=true, no terminal, no standard input"
started=$SECONDS
status=0
in_root "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash CI=true \
    setsid chroot --userspec="$user:$user" --skip-chdir / \
    bash -c "cd $home/zettelwerk && $script" try "$@" </dev/null 2>&1 | tee "$dir/run.log" ||
    status=${PIPESTATUS[0]}
echo "== scripts/$mode.sh as $user: exit status $status after $((SECONDS - started)) s"
if [ -s "$root/tmp/run-window.xwd" ]; then
    cp "$root/tmp/run-window.xwd" "$dir/run-window.xwd"
    echo "== The display five seconds after the window appeared: $dir/run-window.xwd"
fi
[ "$keep" -eq 1 ] || rm -rf "$root"
exit "$status"
