# decode_part ENCODING INPUT GIVEN_NAME FALLBACK DECODER...: takes the encoded part out of
# INPUT, decodes it with DECODER (reading the part on standard input, writing the result on
# standard output) and places the result under the given name, the name the part's headers
# give, or FALLBACK.
decode_part() {
  encoding=$1 input=$2 given=$3 fallback=$4
  shift 4
  mime=0
  LC_ALL=C grep -qi "^content-transfer-encoding:[[:blank:]]*$encoding" "$input" && mime=1
  part() { awk -v want="$1" -v encoding="$encoding" -v mime="$mime" -f "$lib/mime_part.awk" "$input"; }
  name=$(output_name "$given" "$(safe_name "$(part name)" "$fallback")") || exit 1
  part body >"$work/part"
  [ -s "$work/part" ] || fail "no $encoding text found in $input"
  "$@" <"$work/part" >"$work/result" || fail "$encoding text not decoded; $name not written"
  place "$work/result" "$name"
}
