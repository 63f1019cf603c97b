# Headers are included by path from the repository root ("ui/grid/PauseGrid.h"), yet a
# library sees only its own folder and those of the libraries it links: each folder is
# linked into a tree of its own in the build, and that tree is all it puts on the include
# path. An include of a folder above it then finds nothing and fails to build.
include_guard(GLOBAL)

function(quellmaro_include_tree target scope folder)
    get_filename_component(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.. REALPATH)
    string(REPLACE "/" "_" tree_name ${folder})
    set(tree ${CMAKE_BINARY_DIR}/include_trees/${tree_name})
    get_filename_component(parent ${tree}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(REMOVE ${tree}/${folder}) # a link left by a checkout elsewhere
    file(CREATE_LINK ${root}/${folder} ${tree}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${tree})
endfunction()
