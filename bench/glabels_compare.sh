#!/usr/bin/env bash
# The export bench's job beside glabels 3 on the same job, in one run: the
# same 60 x 40 mm label (name and price texts, a Code 128 and a QR code of the
# code field) over the same comma-separated data, one label a page, into a PDF.
#   bench/glabels_compare.sh [--labels N] [--build DIR]
# Needs glabels-3-batch and bc: tools/setup.sh lists them as tessra_bench_packages
# (source it, then tessra_install_packages "${tessra_bench_packages[@]}").
set -euo pipefail

labels=1000
build="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build"
while [[ $# -gt 0 ]]; do
    case "$1" in
        --labels) labels="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        *) echo "usage: $0 [--labels N] [--build DIR]" >&2; exit 2 ;;
    esac
done
command -v glabels-3-batch >/dev/null || { echo "glabels-3-batch is not installed" >&2; exit 1; }
[[ -x "$build/bin/export_bench" ]] || { echo "no $build/bin/export_bench: build first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The rows export_bench writes for itself.
{
    echo "name,code,price"
    for ((i = 1; i <= labels; ++i)); do
        printf 'Item %06d,%d,%d.50\n' "$i" $((690123456789 + i - 1)) $((12 + (i - 1) % 50))
    done
} > "$work/data.csv"

affine='a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"'
cat > "$work/bench.glabels" <<XML
<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Tessra" part="Bench-6040" size="Other" width="60mm" height="40mm" description="Bench 60 x 40 mm">
    <Meta category="label"/>
    <Label-rectangle id="0" width="60mm" height="40mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Markup-margin size="1mm"/>
      <Layout nx="1" ny="1" x0="0mm" y0="0mm" dx="60mm" dy="40mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text x="2mm" y="2mm" w="36mm" h="6mm" justify="Left" valign="Top" auto_shrink="False" $affine>
      <Span color="0x000000ff" font_family="Sans" font_size="10" font_weight="Regular" font_italic="False" line_spacing="1"><Field name="name"/></Span>
    </Object-text>
    <Object-text x="40mm" y="2mm" w="18mm" h="6mm" justify="Left" valign="Top" auto_shrink="False" $affine>
      <Span color="0x000000ff" font_family="Sans" font_size="10" font_weight="Regular" font_italic="False" line_spacing="1"><Field name="price"/></Span>
    </Object-text>
    <Object-barcode x="2mm" y="10mm" w="36mm" h="14mm" backend="gnu-barcode" style="Code128" text="True" checksum="True" color="0x000000ff" field="code" format="12" $affine/>
    <Object-barcode x="42mm" y="14mm" w="16mm" h="16mm" backend="libqrencode" style="QRcode" text="False" checksum="True" color="0x000000ff" field="code" format="12" $affine/>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="$work/data.csv"/>
  <Data/>
</Glabels-document>
XML

start=$(date +%s.%N)
glabels-3-batch -o "$work/glabels.pdf" "$work/bench.glabels" > "$work/glabels.log" 2>&1
end=$(date +%s.%N)
pages=$(pdfinfo "$work/glabels.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
glabels_rate=$(echo "$labels / ($end - $start)" | bc -l)
printf 'glabels 3.4: %d labels (%s pages) in %.2f s, %.1f labels/s\n' "$labels" "${pages:-?}" \
    "$(echo "$end - $start" | bc -l)" "$glabels_rate"

ours=$(QT_QPA_PLATFORM=offscreen "$build/bin/export_bench" --labels "$labels" 2>/dev/null | tail -1)
echo "Tessra:      $ours"
our_rate=$(echo "$ours" | sed -n 's/.*, \([0-9.]*\) labels\/s.*/\1/p')
printf 'ratio: %.1f x\n' "$(echo "$our_rate / $glabels_rate" | bc -l)"
