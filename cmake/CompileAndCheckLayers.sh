#!/bin/sh
# Runs a compilation, then judges what the compiler opened by the layer
# rules (cmake/LayerRules.cmake, from the dependency file the compilation
# writes). A compilation that breaks them fails and leaves no object, so
# the next build compiles and refuses it again. The build's launcher of
# every source of src/ (vorqel_layer_checked_compile):
#   CompileAndCheckLayers.sh <cmake> <LayerRules.cmake> <source root> <compiler> <arguments...>
cmake=$1
rules=$2
root=$3
shift 3
"$@" || exit
depfile=
object=
compiled=
previous=
for argument in "$@"; do
  case $previous in
    -MF) depfile=$argument ;;
    -o) object=$argument ;;
    -c) compiled=$argument ;;
  esac
  previous=$argument
done
if [ -z "$compiled" ]; then
  exit 0 # no compilation (a link, a preprocessing)
fi
if [ -z "$depfile" ]; then
  echo "$0: the compilation of $compiled writes no dependency file (-MF): the layers cannot be checked" >&2
  exit 1
fi
if "$cmake" -DVORQEL_LAYERS_ROOT="$root" -DVORQEL_LAYERS_COMPILED="$compiled" -DVORQEL_LAYERS_DEPFILE="$depfile" \
  -P "$rules"; then
  exit 0
fi
rm -f "$object" "$depfile"
exit 1
