# Sourced by the fitting and training scripts, from the project's root: the photos folder is the
# first argument where that is not an option, else the microscope's shared photos (the only
# source whose licence allows fitting); it is taken off the arguments.
photos=../shared/photos/microscope
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    photos=$1
    shift
fi
