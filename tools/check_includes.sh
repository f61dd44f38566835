#!/usr/bin/env bash
# Fails when a folder of src/ includes a header of a folder above it. The layers, bottom first: each may include
# its own headers and those of the layers before it, never one after it.
LAYERS=(model platform i18n display storage sources update controller ui)

set -euo pipefail
cd "$(dirname "$0")/../src"
LStatus=0
for LIndex in "${!LAYERS[@]}"; do
    LLayer=${LAYERS[$LIndex]}
    LAllowed=" ${LAYERS[*]:0:$((LIndex + 1))} "
    while IFS=: read -r LFile LLine LInclude; do
        LFolder=${LInclude%%/*}
        if [[ $LAllowed != *" $LFolder "* ]]; then
            echo "src/$LFile:$LLine: $LLayer/ includes $LInclude, from a layer above it or from none" >&2
            LStatus=1
        fi
    done < <(grep -rnoE '^#include "[^"]+/[^"]+"' "$LLayer" | sed -E 's/#include "([^"]+)"$/\1/')
done
for LFolder in */; do
    [[ " ${LAYERS[*]} " == *" ${LFolder%/} "* ]] || { echo "src/$LFolder is in no layer" >&2; LStatus=1; }
done
exit $LStatus
