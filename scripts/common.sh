# Shared by the scripts of this folder; sourced, not run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=$root/.cache

say() { printf '%s\n' "$*" >&2; }
die() { say "$*"; exit 2; }

check_preset() {
    case $1 in
    win32 | win64 | checked) ;;
    *) die "Unknown preset '$1': choose win32, win64 or checked." ;;
    esac
}

# The file of an installed package whose path ends in $2.
package_file() { dpkg -L "$1" | grep -m1 -- "$2\$"; }

# Some kernels refuse 32-bit Linux programs, and Wine's 32-bit loader is one.
host_runs_32_bit() { "$(package_file wine32:i386 /lib/wine/wine)" --version >/dev/null 2>&1; }

# Builds for a script whose standard output and status 1 belong to the program that it goes on to run.
build_aside() { "$root/scripts/build" "$@" >&2 || die "The build failed."; }
