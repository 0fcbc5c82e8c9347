#!/usr/bin/env bash
# scripts/lab-repository as a lab administrator uses it, with a throwaway signing key, on the
# packages scripts/package built: every package lands in the repository with its checksum in
# the index, the signature verifies with the public key alone, and apt on a lab machine (a
# private apt configuration here, nothing of this machine's own) reads the repository, offers
# this architecture's numdemo and fetches exactly the built file. A changed index, or one
# signed by another key, is refused by apt.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
arch=$(dpkg --print-architecture)
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
fail() { echo "lab-repository test: $*" >&2; exit 1; }

"$root/scripts/install-deps" lab-repository
export GNUPGHOME=$scratch/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-generate-key 'numdemo test lab <lab@example.org>' \
  ed25519 sign never
gpg --batch --export 'numdemo test lab' >"$scratch/lab.gpg"

repo=$scratch/share/numdemo
"$root/scripts/lab-repository" "$repo" 'numdemo test lab'

# Every package of every architecture, byte for byte, and listed with its checksum.
count=0
for deb in "$root"/build-package/*/numdemo_*.deb "$root"/build-package/*/numdemo-dbgsym_*.deb; do
  cmp -- "$deb" "$repo/$(basename -- "$deb")" || fail "$(basename -- "$deb") differs in the repository"
  grep -qx "SHA256: $(sha256sum <"$deb" | cut -d' ' -f1)" "$repo/Packages" ||
    fail "the index lacks the checksum of $(basename -- "$deb")"
  count=$((count + 1))
done
[ "$(grep -c '^Package: ' "$repo/Packages")" -eq "$count" ] || fail "the index lists other packages"
for architecture in $(ls -d "$root"/build-package/*/ | xargs -n 1 basename | grep -vx reproducible); do
  grep -qx "Architecture: $architecture" "$repo/Packages" || fail "no $architecture package in the index"
done
# The signature verifies with the public key alone, in a keyring that holds nothing else.
mkdir -m 700 "$scratch/verify"
GNUPGHOME=$scratch/verify gpg --batch --quiet --import "$scratch/lab.gpg" 2>/dev/null
GNUPGHOME=$scratch/verify gpg --batch --verify "$repo/InRelease" 2>/dev/null ||
  fail "InRelease does not verify with the lab's public key"

# apt as on a lab machine: the repository signed-by the lab's public key.
mkdir -p "$scratch/apt/etc/sources.list.d" "$scratch/apt/etc/preferences.d" \
  "$scratch/apt/state/lists/partial" "$scratch/apt/cache/archives/partial"
echo "deb [signed-by=$scratch/lab.gpg] file:$repo ./" >"$scratch/apt/etc/sources.list"
apt=(-o Dir::Etc="$scratch/apt/etc" -o Dir::State="$scratch/apt/state"
  -o Dir::Cache="$scratch/apt/cache" -o Dir::State::status=/var/lib/dpkg/status
  -o APT::Sandbox::User="$(id -un)" -o Debug::NoLocking=1 -o APT::Architecture="$arch")
# Each update as on a machine that has not read the repository before.
update() {
  rm -rf -- "$scratch/apt/state/lists"
  mkdir -p "$scratch/apt/state/lists/partial"
  apt-get "${apt[@]}" -q update 2>&1
}
log=$(update) || fail "apt update of the repository failed: $log"
grep -q '^[WE]:' <<<"$log" && fail "apt warns: $log"
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
candidate=$(apt-cache "${apt[@]}" policy numdemo | sed -n 's/^ *Candidate: //p')
[ "$candidate" = "$version" ] || fail "apt offers numdemo $candidate, not $version"
(cd "$scratch" && apt-get "${apt[@]}" -q download numdemo >/dev/null) || fail "apt download failed"
cmp -- "$scratch/numdemo_${version}_$arch.deb" "$root/build-package/$arch/numdemo_${version}_$arch.deb" ||
  fail "apt fetched another file than the built package"

# Someone who can write to the share puts another file in the package's place: apt refuses to
# take it.
deb=$repo/numdemo_${version}_$arch.deb
cp -- "$deb" "$scratch/good.deb"
cp -- "$repo/numdemo-dbgsym_${version}_$arch.deb" "$deb"
rm -f -- "$scratch/numdemo_${version}_$arch.deb"
if (cd "$scratch" && apt-get "${apt[@]}" -q download numdemo >/dev/null 2>&1); then
  fail "apt fetched a package that the signed index does not name"
fi
cp -- "$scratch/good.deb" "$deb"
# ... or changes the index: apt refuses it.
cp -- "$repo/Packages" "$scratch/Packages.good"
sed -i '0,/^SHA256: /s/^SHA256: .*/SHA256: 0000000000000000000000000000000000000000000000000000000000000000/' "$repo/Packages"
gzip -9nc "$repo/Packages" >"$repo/Packages.gz"
if log=$(update) && ! grep -q '^E:' <<<"$log"; then fail "apt took a changed index: $log"; fi
# ... or signs an index of its own with another key: apt refuses that too.
cp -- "$scratch/Packages.good" "$repo/Packages"
gzip -9nc "$repo/Packages" >"$repo/Packages.gz"
gpg --batch --quiet --passphrase '' --quick-generate-key 'someone else <x@example.org>' ed25519 sign never
(cd "$repo" && apt-ftparchive release . >"$scratch/Release" &&
  gpg --batch --yes --local-user 'someone else' --clearsign -o InRelease "$scratch/Release")
if log=$(update) && ! grep -q '^[WE]:' <<<"$log"; then fail "apt took an index signed by another key: $log"; fi
echo "lab-repository test: $count packages, signed, read and fetched by apt; a changed package or index, or one signed by another key, refused"
